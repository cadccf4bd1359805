// What a program file looks like on disk at one moment, to tell whether
// another program changed, replaced or removed it since.
#pragma once

#include <cstdint>
#include <string>

struct FileStamp {
    bool exists = false;
    // The file could not be looked at (a folder on its path may not be
    // searched): whether it is there or changed is not known.
    bool unknown = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0; // a file saved by renaming a new one over it gets a new inode
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0; // modification time, nanoseconds since the epoch

    bool operator==(const FileStamp& o) const
    {
        return exists == o.exists && unknown == o.unknown && device == o.device && inode == o.inode && size == o.size &&
               modifiedNs == o.modifiedNs;
    }
    bool operator!=(const FileStamp& o) const { return !(*this == o); }
};

// The stamp of the file at path (following a symbolic link); exists is
// false when there is no such file or it is not a regular file, and unknown
// is true as well when the system would not say (no right to search a
// folder on the path, an I/O error).
FileStamp StampOf(const std::string& path);
