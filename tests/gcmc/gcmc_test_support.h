// Shared helpers of the GCMC tests: a scratch folder, file contents, and the
// stand-in compiler's path.
#pragma once

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

// Makes a unique folder under /tmp with mkdtemp. If that fails the path stays empty, and the
// destructor then removes nothing.
class ScratchDir {
public:
    ScratchDir()
    {
        char pattern[] = "/tmp/brelvo-gcmc-test-XXXXXX";
        if (::mkdtemp(pattern))
            m_path = pattern;
    }
    ~ScratchDir()
    {
        if (!m_path.empty())
            std::system(("rm -rf '" + m_path + "'").c_str());
    }
    const std::string& Path() const { return m_path; }
    // Joins as plain strings, so m_dir / "" ends in a slash.
    std::string operator/(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

inline std::string ReadFileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteFileText(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

inline bool PathExists(const std::string& path)
{
    struct stat st;
    // Uses lstat, so a link counts as existing even when its target does not.
    return ::lstat(path.c_str(), &st) == 0;
}

inline mode_t ModeOf(const std::string& path)
{
    struct stat st;
    // Returns only the permission bits, or 0 when stat fails.
    return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// Built with the tests (tests/gcmc/fake_gcmc.cpp).
inline std::string FakeCompiler()
{
    return BRELVO_FAKE_GCMC;
}
