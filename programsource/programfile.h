// Reading the whole of a program file for checking, with the reason when it
// cannot be read. Only regular files are read: a FIFO without a writer or a
// device such as /dev/zero would block or never end, so they are refused at
// once. A file is read up to the size its status gives, and never beyond a
// cap: a file of the /proc kind (size 0, endless content) or one that grows
// while it is read is refused, not read until memory runs out. Plain C++17
// and POSIX, no toolkit.
#pragma once

#include <cstdint>
#include <string>

enum class FileReadStatus {
    Ok,
    NotFound, // no such file or folder
    PermissionDenied,
    IsFolder,
    NotRegularFile, // a FIFO, a device or a socket
    ReadFailed,     // any other failure to open or to read
    TooLarge,       // larger than the cap
    Changed,        // more bytes than its size said: it grew while it was read
};

// The most a program file or standard input may hold: 2 GB.
constexpr std::uint64_t MAX_PROGRAM_FILE_BYTES = 2ull << 30;

// Reads every byte of the file at path into bytes (emptied first).
FileReadStatus ReadRegularFile(const char* path, std::string& bytes, std::uint64_t max_bytes = MAX_PROGRAM_FILE_BYTES);

// What reading path would meet, found by its status alone: Ok for a regular
// file, else the reason it would be refused.
FileReadStatus ProbeRegularFile(const char* path);

// Reads a descriptor to its end (a pipe, a terminal or a file): standard
// input given as "-". ReadFailed on a read error, TooLarge beyond the cap.
FileReadStatus ReadDescriptor(int fd, std::string& bytes, std::uint64_t max_bytes = MAX_PROGRAM_FILE_BYTES);

// The reason an open or a read failed with this errno: NotFound,
// PermissionDenied, IsFolder, else ReadFailed.
FileReadStatus StatusOfErrno(int error);

// The English reason for a failed read: "No such file", "Permission denied",
// "Is a folder", "Not a regular file", "Read error", "File too large",
// "The file changed while it was read".
const char* FileReadReason(FileReadStatus status);
