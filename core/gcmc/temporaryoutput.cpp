/*
 * Stages a file beside the output, then renames it over the output or unlinks it. Create must
 * succeed before Commit, and the destructor discards anything not committed.
 */
#include "gcmc/temporaryoutput.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "gcmc/gcmccommand.h"

namespace {

mode_t NewFileMode()
{
    // umask can only be read by setting it, so it is set to 0 and put back; a mask of 022 gives
    // 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

TemporaryOutput::~TemporaryOutput()
{
    Discard();
}

bool TemporaryOutput::Create(const std::string& output, std::string* error)
{
    Discard();
    std::string name = NameOf(output);
    if (name.size() > 200)
        name.resize(200);
    const std::string pattern = FolderOf(output) + "/." + name + ".XXXXXX";
    // mkstemp rewrites the XXXXXX in place, so it needs a writable NUL-terminated buffer.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    const int fd = ::mkstemp(buffer.data());
    if (fd < 0) {
        if (error)
            *error = pattern + ": " + std::strerror(errno);
        return false;
    }
    struct stat st;
    // Keeps the existing output's permission bits across the rename.
    const mode_t mode = ::stat(output.c_str(), &st) == 0 ? (st.st_mode & 07777) : NewFileMode();
    ::fchmod(fd, mode);
    ::close(fd);
    m_output = output;
    m_temp = buffer.data();
    return true;
}

bool TemporaryOutput::Commit(std::string* error)
{
    if (m_temp.empty()) {
        if (error)
            *error = "no temporary output";
        return false;
    }
    if (::rename(m_temp.c_str(), m_output.c_str()) != 0) {
        if (error)
            *error = m_output + ": " + std::strerror(errno);
        Discard();
        return false;
    }
    // Cleared so that a later Discard, including the destructor's, unlinks nothing.
    m_temp.clear();
    return true;
}

void TemporaryOutput::Discard()
{
    if (!m_temp.empty())
        ::unlink(m_temp.c_str());
    m_temp.clear();
}
