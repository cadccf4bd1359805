/*
 * Reads a file into memory with POSIX calls and turns each failure into a FileReadStatus with a
 * reason text. ReadRegularFile opens without blocking, checks the open descriptor for a regular
 * file within max_bytes, and reads no more than the size that fstat gave. On any failure the bytes
 * are cleared and their memory is given back.
 */
#include "programsource/programfile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

FileReadStatus StatusOfErrno(int error)
{
    // Errors without a status of their own become ReadFailed.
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

namespace {

// Folders are told apart from FIFOs, devices and other non-regular files, so the reason can say
// which.
FileReadStatus StatusOfMode(mode_t mode)
{
    if (S_ISDIR(mode))
        return FileReadStatus::IsFolder;
    if (!S_ISREG(mode))
        return FileReadStatus::NotRegularFile;
    return FileReadStatus::Ok;
}

enum class ReadOutcome { End, BeyondLimit, Failed };

// Reads to the end; stops as soon as the bytes would pass limit. Reads are
// whole buffers, as some pseudo-files want.
ReadOutcome ReadUpTo(int fd, std::string& bytes, std::uint64_t limit)
{
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n > 0) {
            // Checked before appending, so bytes never pass limit; a read that ends exactly at
            // limit is still accepted, and only a further non-empty read fails.
            if (bytes.size() + static_cast<std::uint64_t>(n) > limit)
                return ReadOutcome::BeyondLimit;
            bytes.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0) {
            return ReadOutcome::End;
        } else if (errno != EINTR) {
            // A read cut short by a signal (EINTR) loops back and retries; any other error ends
            // here.
            return ReadOutcome::Failed;
        }
    }
}

} // namespace

FileReadStatus ReadDescriptor(int fd, std::string& bytes, std::uint64_t max_bytes)
{
    bytes.clear();
    const ReadOutcome outcome = ReadUpTo(fd, bytes, max_bytes);
    if (outcome == ReadOutcome::End)
        return FileReadStatus::Ok;
    // Partial bytes are never returned with a failure.
    bytes.clear();
    bytes.shrink_to_fit();
    return outcome == ReadOutcome::BeyondLimit ? FileReadStatus::TooLarge : FileReadStatus::ReadFailed;
}

FileReadStatus ProbeRegularFile(const char* path)
{
    struct stat info;
    if (stat(path, &info) != 0)
        return StatusOfErrno(errno);
    return StatusOfMode(info.st_mode);
}

FileReadStatus ReadRegularFile(const char* path, std::string& bytes, std::uint64_t max_bytes)
{
    bytes.clear();
    // Non-blocking, so that opening a FIFO with no writer returns at once.
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return StatusOfErrno(errno);
    struct stat info;
    FileReadStatus status = FileReadStatus::Ok;
    // fstat on the open descriptor, not stat on the path, so the checks apply to the very file
    // that is read.
    if (fstat(fd, &info) != 0)
        status = FileReadStatus::ReadFailed;
    else
        status = StatusOfMode(info.st_mode);
    const std::uint64_t size = status == FileReadStatus::Ok ? static_cast<std::uint64_t>(info.st_size) : 0;
    if (status == FileReadStatus::Ok && size > max_bytes)
        status = FileReadStatus::TooLarge;
    if (status == FileReadStatus::Ok) {
        // No more than the size the status gives: more is a file that grows
        // meanwhile, or a pseudo-file (size 0) with content of its own.
        bytes.reserve(static_cast<std::size_t>(size));
        const ReadOutcome outcome = ReadUpTo(fd, bytes, size);
        // With the stat size as the limit, BeyondLimit means more bytes than stated: a size of 0
        // marks a pseudo-file with content, any other size a file that grew, so a size of 100 with
        // 120 bytes read gives Changed.
        if (outcome == ReadOutcome::Failed)
            status = FileReadStatus::ReadFailed;
        else if (outcome == ReadOutcome::BeyondLimit)
            status = size == 0 ? FileReadStatus::NotRegularFile : FileReadStatus::Changed;
    }
    close(fd);
    if (status != FileReadStatus::Ok) {
        bytes.clear();
        bytes.shrink_to_fit();
    }
    return status;
}

const char* FileReadReason(FileReadStatus status)
{
    switch (status) {
    case FileReadStatus::Ok:
        return "";
    case FileReadStatus::NotFound:
        return "No such file";
    case FileReadStatus::PermissionDenied:
        return "Permission denied";
    case FileReadStatus::IsFolder:
        return "Is a folder";
    case FileReadStatus::NotRegularFile:
        return "Not a regular file";
    case FileReadStatus::ReadFailed:
        return "Read error";
    case FileReadStatus::TooLarge:
        return "File too large";
    case FileReadStatus::Changed:
        return "The file changed while it was read";
    }
    // Reached only for a value outside the enumerators.
    return "";
}
