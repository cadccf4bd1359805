// Runs a fuzz target on files, without the fuzzing engine: the regression
// fixtures (inputs that once crashed or hung) in the ordinary test run.
//   replay FILE-OR-FOLDER...
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <dirent.h>
#include <string>
#include <sys/stat.h>
#include <vector>

// Defined by the fuzz target this runner is built with; each collected file's bytes are passed to
// it once.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

bool ReadFile(const std::string& path, std::string& bytes)
{
    FILE* f = fopen(path.c_str(), "rb");
    if (!f)
        return false;
    char buffer[1 << 16];
    size_t n;
    // Reads in 64 KiB chunks until fread returns 0; ferror then tells a read failure apart from
    // end of file, so a failed read is reported rather than replaying partial bytes.
    while ((n = fread(buffer, 1, sizeof buffer, f)) > 0)
        bytes.append(buffer, n);
    const bool ok = !ferror(f);
    fclose(f);
    return ok;
}

void Collect(const std::string& path, std::vector<std::string>& files)
{
    struct stat info;
    // A path that cannot be stat'ed is skipped without a message; anything that is not a directory
    // is taken as an input.
    if (stat(path.c_str(), &info) != 0)
        return;
    if (!S_ISDIR(info.st_mode)) {
        files.push_back(path);
        return;
    }
    DIR* dir = opendir(path.c_str());
    if (!dir)
        return;
    while (dirent* entry = readdir(dir))
        if (entry->d_name[0] != '.')
            Collect(path + "/" + entry->d_name, files);
    closedir(dir);
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i)
        Collect(argv[i], files);
    // Sorting fixes the replay order whatever order readdir gives.
    std::sort(files.begin(), files.end());
    for (const std::string& path : files) {
        std::string bytes;
        if (!ReadFile(path, bytes)) {
            fprintf(stderr, "cannot read %s\n", path.c_str());
            // An unreadable file stops the run with status 1 before any later input is replayed.
            return 1;
        }
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }
    printf("%zu inputs replayed\n", files.size());
    return 0;
}
