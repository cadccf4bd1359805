/*
 * Creates a temporary folder for this process under TMPDIR or /tmp with mkdtemp, writes files into
 * it with exclusive creation, makes subfolders of its own, and deletes the whole tree on
 * destruction or Remove. An empty m_path marks a folder that was not made or was removed, and each
 * operation checks it first. ForProcess gives one shared instance for the process's lifetime.
 */
#include "gcmc/privatetempdir.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "textfile/atomicfile.h"

namespace {

std::string TempRoot()
{
    const char* dir = std::getenv("TMPDIR");
    // A relative TMPDIR is ignored in favour of /tmp.
    if (dir && dir[0] == '/')
        return dir;
    return "/tmp";
}

// Removes the folder with everything in it (a compiler may have made
// folders of its own there). Links are removed, never followed.
void RemoveFolder(const std::string& path, int depth = 0)
{
    if (DIR* dir = ::opendir(path.c_str())) {
        // Names are collected and the directory closed before any deletion, so the readdir walk
        // never sees entries change under it.
        std::vector<std::string> names;
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                names.push_back(name);
        }
        ::closedir(dir);
        for (const std::string& name : names) {
            const std::string child = path + "/" + name;
            struct stat st;
            // lstat does not follow links, so a link to a folder is unlinked, not entered; descent
            // stops at 64 levels.
            if (depth < 64 && ::lstat(child.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
                RemoveFolder(child, depth + 1);
            else
                ::unlink(child.c_str());
        }
    }
    ::rmdir(path.c_str());
}

} // namespace

PrivateTempDir::PrivateTempDir()
{
    m_parent = TempRoot();
    std::string pattern = m_parent + "/brelvo-XXXXXX";
    // mkdtemp rewrites the X's in place, so it needs a writable, null-terminated copy.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (::mkdtemp(buffer.data())) // mkdtemp creates it with mode 0700
        m_path = buffer.data();
    else
        m_error = std::strerror(errno);
}

PrivateTempDir::~PrivateTempDir()
{
    Remove();
}

void PrivateTempDir::Remove()
{
    if (!m_path.empty())
        RemoveFolder(m_path);
    // Cleared in every case, so a second Remove, or the destructor after Remove, does nothing.
    m_path.clear();
}

std::string PrivateTempDir::FilePath(const std::string& name) const
{
    return m_path + "/" + name;
}

PrivateTempDir::WriteResult PrivateTempDir::WriteFile(const std::string& name, const std::string& data,
                                                      std::string* error) const
{
    // The lambda reads errno when called, so errno must still hold the failing call's code at that
    // point.
    auto fail = [&](WriteResult result) {
        if (error)
            *error = std::strerror(errno);
        return result;
    };
    if (m_path.empty()) {
        // ENOENT makes the error text say the folder is missing.
        errno = ENOENT;
        return fail(kCreateFailed);
    }
    const std::string path = FilePath(name);
    ::unlink(path.c_str());
    // O_EXCL with O_NOFOLLOW makes the open fail, rather than write through, if anything reappears
    // under the name after the unlink.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return fail(kCreateFailed);
    if (!WriteAll(fd, data)) {
        // errno is saved because close may overwrite it before fail reads it.
        const int err = errno;
        ::close(fd);
        errno = err;
        return fail(kWriteFailed);
    }
    // close can report a delayed write error, so a failing close counts as a failed write.
    if (::close(fd) != 0)
        return fail(kWriteFailed);
    return kWritten;
}

std::string PrivateTempDir::SubFolder(const std::string& name) const
{
    if (m_path.empty())
        return std::string();
    const std::string path = FilePath(name);
    // An existing entry is accepted here; the lstat below checks it is a folder owned by this
    // user.
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        return std::string();
    // Only a folder of this process's own: nothing else may stand there.
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        return std::string();
    return path;
}

PrivateTempDir& PrivateTempDir::ForProcess()
{
    // A function-local static: made on the first call and destroyed at normal exit, which runs
    // Remove.
    static PrivateTempDir dir;
    return dir;
}
