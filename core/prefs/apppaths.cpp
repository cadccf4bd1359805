#include "prefs/apppaths.h"

#include <unistd.h>

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/utils.h>

#ifndef BRELVO_INSTALLED_DATA_DIR
#define BRELVO_INSTALLED_DATA_DIR "/usr/local/share/brelvo"
#endif

namespace {

AppPaths* g_appPaths = nullptr;

wxString Join(const wxString& dir, const wxString& name)
{
    if (name.empty())
        return dir;
    if (dir.empty() || dir.EndsWith(wxFILE_SEP_PATH))
        return dir + name;
    return dir + wxFILE_SEP_PATH + name;
}

bool EntryExists(const wxString& path)
{
    return wxFileName::Exists(path);
}

wxString ExecutableDir()
{
    char buffer[4096];
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0)
        return wxGetCwd();
    buffer[n] = '\0';
    return wxFileName(wxString(buffer, wxConvFile)).GetPath();
}

} // namespace

AppPaths::AppPaths()
    : m_programDir(ExecutableDir())
{
    ChooseBaseDir(wxGetCwd(), BRELVO_INSTALLED_DATA_DIR);
}

AppPaths::AppPaths(const wxString& workingDir, const wxString& programDir,
                   const wxString& installedDataDir)
    : m_programDir(programDir)
{
    ChooseBaseDir(workingDir, installedDataDir);
}

void AppPaths::ChooseBaseDir(const wxString& workingDir, const wxString& installedDataDir)
{
    // A source tree or a portable folder: run with its data.
    if (EntryExists(Join(workingDir, "preferences")))
        m_baseDir = workingDir;
    // Data beside the executable, or an installation by "cmake --install";
    // with none of them the executable's directory still names where the
    // data is missing.
    else if (!EntryExists(Join(m_programDir, "preferences")) && !installedDataDir.empty()
             && EntryExists(Join(installedDataDir, "preferences")))
        m_baseDir = installedDataDir;
    else
        m_baseDir = m_programDir;
}

wxString AppPaths::GetPreferencesPath(const wxString& name) const
{
    return Join(Join(m_baseDir, "preferences"), name);
}

wxString AppPaths::GetResourcePath(const wxString& name) const
{
    const wxString resources = Join(m_baseDir, "resources");
    if (m_languageCode.empty())
        return Join(resources, name);
    const wxString localised = Join(Join(resources, m_languageCode), name);
    if (!name.empty() && !wxFileExists(localised))
        return Join(resources, name);
    return localised;
}

wxString AppPaths::GetMacrosPath(const wxString& name, bool languageFolder) const
{
    wxString dir = Join(m_baseDir, "macroses");
    if (languageFolder && !m_languageCode.empty())
        dir = Join(dir, m_languageCode);
    return Join(dir, name);
}

wxString AppPaths::GetProgramDirPath(const wxString& name) const
{
    return Join(m_programDir, name);
}

wxString AppPaths::GetUserConfigDir()
{
    wxString dir;
    if (!wxGetEnv("XDG_CONFIG_HOME", &dir) || !wxIsAbsolutePath(dir))
        dir = Join(wxGetHomeDir(), ".config");
    return Join(dir, "Brelvo");
}

AppPaths* AppPaths::Get()
{
    return g_appPaths;
}

void AppPaths::Set(AppPaths* paths)
{
    g_appPaths = paths;
}
