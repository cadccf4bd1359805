// Fuzz target: replacing a file atomically. The first byte chooses whether
// the path is the file itself or a symbolic link to it; the rest is the new
// contents. Afterwards the file holds exactly those bytes with the old
// file's permissions, the link is still a link, and no temporary file is
// left in the folder.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include "textfile/atomicfile.h"

namespace {

const std::string& Folder()
{
    static const std::string path = [] {
        char name[] = "/tmp/brelvo_fuzz_atomic_XXXXXX";
        if (!mkdtemp(name))
            abort();
        return std::string(name);
    }();
    // Registered once the path is made, so that it runs before the path's
    // own destructor.
    static const bool cleanup = std::atexit([] {
                                    const std::string& dir = Folder();
                                    unlink((dir + "/file.ngc").c_str());
                                    unlink((dir + "/link.ngc").c_str());
                                    rmdir(dir.c_str());
                                }) == 0;
    (void)cleanup;
    return path;
}

std::string ReadAll(const std::string& path)
{
    std::string bytes;
    FILE* file = fopen(path.c_str(), "rb");
    if (!file)
        abort();
    char buffer[65536];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.append(buffer, n);
    fclose(file);
    return bytes;
}

int Entries(const std::string& dir)
{
    int n = 0;
    DIR* d = opendir(dir.c_str());
    while (const dirent* e = readdir(d))
        n += e->d_name[0] != '.' || (e->d_name[1] != '\0' && !(e->d_name[1] == '.' && e->d_name[2] == '\0'));
    closedir(d);
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const bool throughLink = data[0] & 1;
    const std::string contents(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string file = Folder() + "/file.ngc";
    const std::string link = Folder() + "/link.ngc";
    FILE* old = fopen(file.c_str(), "wb");
    if (!old)
        abort();
    fputs("G0 X1\n", old);
    fclose(old);
    chmod(file.c_str(), 0640);
    unlink(link.c_str());
    if (throughLink && symlink("file.ngc", link.c_str()) != 0)
        abort();
    std::string error;
    if (!WriteFileAtomically(throughLink ? link : file, contents, &error))
        abort();
    struct stat st;
    if (ReadAll(file) != contents || stat(file.c_str(), &st) != 0 || (st.st_mode & 0777) != 0640)
        abort();
    if (throughLink && (lstat(link.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)))
        abort();
    if (Entries(Folder()) != (throughLink ? 2 : 1))
        abort(); // a temporary file left behind
    return 0;
}
