/*
 * Gives ISubroutineFiles its disk form: probe takes the path's stat, which follows symbolic links,
 * and fills the stamp only for a regular file, while read goes through ReadRegularFile with its
 * default cap.
 */
#include "programsource/subroutinefiles.h"

#include <sys/stat.h>

#include "programsource/programfile.h"

namespace ProgramSource {

namespace {

class DiskFiles : public ISubroutineFiles {
public:
    bool probe(const std::string& path, FileStamp& stamp) override
    {
        struct stat info;
        if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
            return false;
        stamp.device = static_cast<uint64_t>(info.st_dev);
        stamp.inode = static_cast<uint64_t>(info.st_ino);
        stamp.size = static_cast<int64_t>(info.st_size);
        // Seconds times 10^9 plus the nanosecond part, so two changes within one second still give
        // different stamps.
        stamp.modified_ns = static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
        return true;
    }
    bool read(const std::string& path, std::string& bytes) override
    {
        return ReadRegularFile(path.c_str(), bytes) == FileReadStatus::Ok;
    }
};

} // namespace

ISubroutineFiles& DiskSubroutineFiles()
{
    // One instance for every caller, built at the first call.
    static DiskFiles files;
    return files;
}

} // namespace ProgramSource
