/*
 * Supplies the shared fixture pieces: a directory made with mkdtemp and removed recursively on
 * destruction, an environment variable saved, overridden and restored for one scope, and
 * whole-file writes and reads. PrefsDirTest builds its members in declaration order, so the config
 * home is overridden and the preferences folder exists before AppPaths and Preferences are made.
 */
#include "prefs_fixture.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <wx/filefn.h>
#include <wx/filename.h>

TempDir::TempDir()
{
    // mkdtemp rewrites the trailing XXXXXX in place, so the template has to be a writable array.
    char pattern[] = "/tmp/brelvo-prefs-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (!made)
        ADD_FAILURE() << "cannot create a temporary directory";
    m_path = made ? made : "/tmp";
}

TempDir::~TempDir()
{
    wxFileName::Rmdir(m_path, wxPATH_RMDIR_RECURSIVE);
}

ScopedEnv::ScopedEnv(const char* name, const wxString& value) : ScopedEnv(name)
{
    setenv(name, value.utf8_str(), 1);
}

ScopedEnv::ScopedEnv(const char* name) : m_name(name)
{
    const char* old = getenv(name);
    m_had = old != nullptr;
    if (old)
        m_old = old;
    unsetenv(name);
}

ScopedEnv::~ScopedEnv()
{
    if (m_had)
        setenv(m_name.c_str(), m_old.c_str(), 1);
    else
        unsetenv(m_name.c_str());
}

void WriteFile(const wxString& path, const std::string& content)
{
    wxFileName::Mkdir(wxFileName(path).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    std::ofstream out(path.fn_str(), std::ios::binary | std::ios::trunc);
    out << content;
    if (!out)
        ADD_FAILURE() << "cannot write " << path.utf8_str();
}

std::string ReadFile(const wxString& path)
{
    std::ifstream in(path.fn_str(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

PrefsDirTest::PrefsDirTest()
    : configHome("XDG_CONFIG_HOME", root / "config"),
      paths((wxFileName::Mkdir(root / "preferences"), root.Path()), root.Path(), wxString()), prefs(paths, reporter)
{
}
