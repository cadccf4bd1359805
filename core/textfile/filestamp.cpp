/*
 * Takes one stat of the path and copies its device, inode, size and nanosecond modification time
 * into a FileStamp.
 */
#include "textfile/filestamp.h"

#include <cerrno>
#include <sys/stat.h>

FileStamp StampOf(const std::string& path)
{
    FileStamp stamp;
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) {
        // A missing file, or a path through a missing folder, is plainly absent; any other error
        // sets unknown.
        stamp.unknown = errno != ENOENT && errno != ENOTDIR;
        return stamp;
    }
    // Something that is not a regular file reads as absent, with unknown left false.
    if (!S_ISREG(st.st_mode))
        return stamp;
    stamp.exists = true;
    stamp.device = static_cast<std::uint64_t>(st.st_dev);
    stamp.inode = static_cast<std::uint64_t>(st.st_ino);
    stamp.size = static_cast<std::int64_t>(st.st_size);
    stamp.modifiedNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return stamp;
}
