// Where called subroutine files are looked at and read: the disk, or a
// stand-in that holds a folder in memory (tests, fuzzing).
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace ProgramSource {

// Tells a file from the same file changed: a different stamp means read it
// again.
struct FileStamp {
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = 0;
    int64_t modified_ns = 0;

    bool operator==(const FileStamp& o) const
    {
        return device == o.device && inode == o.inode && size == o.size && modified_ns == o.modified_ns;
    }
    bool operator!=(const FileStamp& o) const { return !(*this == o); }
};

class ISubroutineFiles {
public:
    virtual ~ISubroutineFiles() = default;
    // True when path names a regular file; its stamp in stamp.
    virtual bool probe(const std::string& path, FileStamp& stamp) = 0;
    // The file's bytes; false when it cannot be read.
    virtual bool read(const std::string& path, std::string& bytes) = 0;
    // How long what a look at a file found stays good: a loop that calls a
    // file a million times looks at it some ten times a second, not at
    // every call (a look costs more than the call's lines).
    virtual std::chrono::nanoseconds look_again_after() const { return std::chrono::milliseconds(100); }
};

// The files on disk, read as the program file is (size capped).
ISubroutineFiles& DiskSubroutineFiles();

} // namespace ProgramSource
