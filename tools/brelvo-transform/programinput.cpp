#include "programinput.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "programfile.h"
#include "transform/texttransform.h"

namespace {

// Reads up to count bytes; false on a read error.
bool ReadUpTo(int fd, std::string& bytes, size_t count)
{
    bytes.resize(count);
    size_t done = 0;
    while (done < count) {
        const ssize_t n = read(fd, &bytes[done], count - done);
        if (n > 0) {
            done += size_t(n);
        } else if (n == 0) {
            break; // the file became shorter: what is there is the program
        } else if (errno != EINTR) {
            return false;
        }
    }
    bytes.resize(done);
    return true;
}

} // namespace

bool ReadProgramBytes(const std::string& path, std::string& bytes, std::string& reason)
{
    bytes.clear();
    // Non-blocking, so that opening a FIFO with no writer returns at once.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        reason = strerror(errno);
        return false;
    }
    struct stat info;
    bool ok = false;
    if (fstat(fd, &info) != 0) {
        reason = strerror(errno);
    } else if (S_ISDIR(info.st_mode)) {
        reason = FileReadReason(FileReadStatus::IsFolder);
    } else if (!S_ISREG(info.st_mode)) {
        reason = FileReadReason(FileReadStatus::NotRegularFile);
    } else if (std::uint64_t(info.st_size) > kMaxProgramBytes) {
        reason = "Larger than " + std::to_string(kMaxProgramBytes >> 30) + " GB";
    } else if (!ReadUpTo(fd, bytes, size_t(info.st_size))) {
        reason = strerror(errno);
    } else {
        // A block, not one byte: some special files read only in whole
        // records.
        char probe[4096];
        ssize_t more;
        do
            more = read(fd, probe, sizeof probe);
        while (more < 0 && errno == EINTR);
        if (more > 0)
            reason = "The file has more bytes than its size (it grows while read, or is a special file)";
        else if (more < 0)
            reason = strerror(errno);
        else
            ok = true;
    }
    close(fd);
    if (!ok)
        bytes.clear();
    return ok;
}

int LineAtOffset(const std::string& text, size_t offset)
{
    const std::vector<size_t> starts = LineStarts(text);
    return int(std::upper_bound(starts.begin(), starts.end(), offset) - starts.begin());
}
