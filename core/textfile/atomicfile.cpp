#include "textfile/atomicfile.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The temporary file's name is built from the target's name; long names
// are cut so that the temporary name stays a valid file name.
constexpr std::size_t kMaxBaseLength = 200;

std::string SystemError(const std::string& what, int err)
{
    return what + ": " + std::strerror(err);
}

// The file that a write to path changes: the target of a symbolic link, or
// path itself.
std::string ResolveTarget(const std::string& path)
{
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        if (char* real = ::realpath(path.c_str(), nullptr)) {
            std::string resolved(real);
            std::free(real);
            return resolved;
        }
    }
    return path;
}

void SplitPath(const std::string& path, std::string& dir, std::string& base)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        dir = ".";
        base = path;
    } else {
        dir = slash == 0 ? "/" : path.substr(0, slash);
        base = path.substr(slash + 1);
    }
    if (base.size() > kMaxBaseLength) {
        std::size_t cut = kMaxBaseLength;
        while (cut > 0 && (static_cast<unsigned char>(base[cut]) & 0xC0) == 0x80)
            --cut; // not inside a UTF-8 sequence
        base.resize(cut);
    }
}

// Creates a new, empty temporary file in dir; the mode 0666 goes through
// the process's umask as for any new file.
int CreateTemporary(const std::string& dir, const std::string& base, std::string& tempPath, std::string* error)
{
    static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::random_device seed;
    std::minstd_rand random(seed() ^ static_cast<unsigned>(::getpid()));
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string suffix;
        for (int i = 0; i < 8; ++i)
            suffix += kDigits[random() % (sizeof kDigits - 1)];
        tempPath = dir + "/." + base + "." + suffix + ".tmp";
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0)
            return fd;
        if (errno != EEXIST) {
            if (error)
                *error = SystemError("Can not create a temporary file in '" + dir + "'", errno);
            return -1;
        }
    }
    if (error)
        *error = "Can not create a temporary file in '" + dir + "'";
    return -1;
}

void SyncDirectory(const std::string& dir)
{
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd); // best effort: the rename itself is done
        ::close(fd);
    }
}

} // namespace

bool WriteAll(int fd, std::string_view data)
{
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool WriteFileAtomically(const std::string& path, std::string_view data, std::string* error)
{
    const std::string target = ResolveTarget(path);

    struct stat old;
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) {
        if (error)
            *error = "'" + target + "' is not a regular file";
        return false;
    }

    std::string dir, base, tempPath;
    SplitPath(target, dir, base);
    const int fd = CreateTemporary(dir, base, tempPath, error);
    if (fd < 0)
        return false;

    const auto fail = [&](const std::string& what) {
        const int err = errno;
        ::close(fd);
        ::unlink(tempPath.c_str());
        if (error)
            *error = SystemError(what, err);
        return false;
    };

    if (exists) {
        // The owner first: changing it may clear set-id bits that the mode
        // then puts back. Not being allowed to keep the owner is no failure.
        if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
            // the new file keeps the writer's owner
        }
        if (::fchmod(fd, old.st_mode & 07777) != 0)
            return fail("Can not set the permissions of '" + tempPath + "'");
    }
    if (!WriteAll(fd, data))
        return fail("Write error on file '" + tempPath + "'");
    if (::fsync(fd) != 0)
        return fail("Can not flush file '" + tempPath + "'");
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(tempPath.c_str());
        if (error)
            *error = SystemError("Write error on file '" + tempPath + "'", err);
        return false;
    }
    if (::rename(tempPath.c_str(), target.c_str()) != 0) {
        const int err = errno;
        ::unlink(tempPath.c_str());
        if (error)
            *error = SystemError("Can not replace '" + target + "'", err);
        return false;
    }
    SyncDirectory(dir);
    return true;
}
