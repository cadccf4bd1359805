// Reading the whole of a program file for checking, with the reason when it
// cannot be read. Only regular files are read: a FIFO without a writer or a
// device such as /dev/zero would block or never end, so they are refused at
// once. Plain C++17 and POSIX, no toolkit.
#pragma once

#include <string>

enum class FileReadStatus {
    Ok,
    NotFound,         // no such file or folder
    PermissionDenied,
    IsFolder,
    NotRegularFile,   // a FIFO, a device or a socket
    ReadFailed,       // any other failure to open or to read
};

// Reads every byte of the file at path into bytes (emptied first).
FileReadStatus ReadRegularFile(const char* path, std::string& bytes);

// Reads a descriptor to its end (a pipe, a terminal or a file): standard
// input given as "-". False on a read error.
bool ReadDescriptor(int fd, std::string& bytes);

// The English reason for a failed read: "No such file", "Permission denied",
// "Is a folder", "Not a regular file", "Read error".
const char* FileReadReason(FileReadStatus status);
