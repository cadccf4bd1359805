// Writing a file so that it holds either its old or its new contents, never
// a part: a crash, a full disk or a kill during the write leaves the old
// file as it was.
#pragma once

#include <string>
#include <string_view>

// Writes data to a new file in the folder of path, flushes it to the disk,
// gives it the permissions (and, where allowed, the owner) of the file it
// replaces and renames it over path. A symbolic link at path is followed, so
// the file it points to is replaced and the link stays. On failure path is
// untouched, the temporary file is removed, error (when given) describes the
// failure and the result is false.
bool WriteFileAtomically(const std::string& path, std::string_view data, std::string* error = nullptr);

// Writes all of data to the open descriptor fd, going on after interrupted
// and partial writes. False on a write error, with errno telling which.
bool WriteAll(int fd, std::string_view data);
