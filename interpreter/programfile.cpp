/*
 * Opens the path without blocking and refuses anything that fstat does not report as a regular
 * file. It then reads the descriptor to its end in 64 KiB chunks, maps errno from open to a
 * FileReadStatus, and maps each status to an English reason. After a successful open,
 * ReadRegularFile closes the descriptor on every path.
 */
#include "programfile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// ENOTDIR counts as not found, because a path component that is a plain file means nothing can
// exist below it.
FileReadStatus StatusOfErrno(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return FileReadStatus::NotFound;
    case EACCES:
    case EPERM:
        return FileReadStatus::PermissionDenied;
    case EISDIR:
        return FileReadStatus::IsFolder;
    default:
        return FileReadStatus::ReadFailed;
    }
}

} // namespace

bool ReadDescriptor(int fd, std::string& bytes)
{
    bytes.clear();
    char buffer[1 << 16];
    // A read interrupted by a signal is retried. Any other negative result ends the loop with
    // false.
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n > 0) {
            bytes.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0) {
            return true;
        } else if (errno != EINTR) {
            return false;
        }
    }
}

FileReadStatus ReadRegularFile(const char* path, std::string& bytes)
{
    bytes.clear();
    // Non-blocking, so that opening a FIFO with no writer returns at once.
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return StatusOfErrno(errno);
    struct stat info;
    FileReadStatus status = FileReadStatus::Ok;
    if (fstat(fd, &info) != 0)
        status = FileReadStatus::ReadFailed;
    else if (S_ISDIR(info.st_mode))
        status = FileReadStatus::IsFolder;
    else if (!S_ISREG(info.st_mode))
        status = FileReadStatus::NotRegularFile;
    if (status == FileReadStatus::Ok) {
        // st_size is only a hint for the allocation: the loop reads until end of file, so a size
        // that changes meanwhile does not cut the read.
        bytes.reserve(static_cast<std::size_t>(info.st_size));
        if (!ReadDescriptor(fd, bytes))
            status = FileReadStatus::ReadFailed;
    }
    close(fd);
    // Any partial content is dropped, so bytes is empty whenever the status is not Ok.
    if (status != FileReadStatus::Ok)
        bytes.clear();
    return status;
}

const char* FileReadReason(FileReadStatus status)
{
    switch (status) {
    case FileReadStatus::Ok: return "";
    case FileReadStatus::NotFound: return "No such file";
    case FileReadStatus::PermissionDenied: return "Permission denied";
    case FileReadStatus::IsFolder: return "Is a folder";
    case FileReadStatus::NotRegularFile: return "Not a regular file";
    case FileReadStatus::ReadFailed: return "Read error";
    }
    // Reached only for a value outside the enumerators, such as a cast integer.
    return "";
}
