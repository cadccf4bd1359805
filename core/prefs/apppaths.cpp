#include "prefs/apppaths.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

// Compiled in by the build: the configured prefix's data directory, and the
// build and source trees, so that a binary of the build tree finds the data
// of its sources.
#ifndef BRELVO_INSTALLED_DATA_DIR
#define BRELVO_INSTALLED_DATA_DIR "/usr/local/share/brelvo"
#endif
#ifndef BRELVO_BUILD_DIR
#define BRELVO_BUILD_DIR ""
#endif
#ifndef BRELVO_SOURCE_DATA_DIR
#define BRELVO_SOURCE_DATA_DIR ""
#endif

namespace {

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

// Whether path is dir or lies below it.
bool InsideDir(const wxString& path, const wxString& dir)
{
    if (path.empty() || dir.empty())
        return false;
    wxFileName p = wxFileName::DirName(path), d = wxFileName::DirName(dir);
    p.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
    d.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
    const wxString ps = p.GetPath(wxPATH_GET_SEPARATOR), ds = d.GetPath(wxPATH_GET_SEPARATOR);
    return ps.StartsWith(ds);
}

wxString ExecutableDir()
{
    const wxString executable = wxStandardPaths::Get().GetExecutablePath();
    if (executable.empty())
        return wxGetCwd();
    return wxFileName(executable).GetPath();
}

} // namespace

AppPaths::Places AppPaths::ProcessPlaces()
{
    Places places;
    places.workingDir = wxGetCwd();
    places.programDir = ExecutableDir();
    places.installedDataDir = BRELVO_INSTALLED_DATA_DIR;
    places.buildDir = BRELVO_BUILD_DIR;
    places.sourceDataDir = BRELVO_SOURCE_DATA_DIR;
    return places;
}

AppPaths::AppPaths() : AppPaths(ProcessPlaces()) {}

AppPaths::AppPaths(const Places& places) : m_programDir(places.programDir)
{
    ChooseBaseDir(places);
}

AppPaths::AppPaths(const wxString& workingDir, const wxString& programDir, const wxString& installedDataDir)
    : AppPaths(Places{workingDir, programDir, installedDataDir, wxString(), wxString()})
{
}

void AppPaths::ChooseBaseDir(const Places& places)
{
    const auto holdsData = [](const wxString& dir) { return !dir.empty() && EntryExists(Join(dir, "preferences")); };
    wxString beside; // <program>/../share/brelvo: a relocated installation
    if (!m_programDir.empty()) {
        wxFileName dir = wxFileName::DirName(m_programDir);
        dir.RemoveLastDir();
        dir.AppendDir("share");
        dir.AppendDir("brelvo");
        beside = dir.GetPath();
    }
    const wxString candidates[] = {
        // A source tree or a portable folder: run with its data.
        places.workingDir,
        // Data right beside the executable (a portable folder).
        m_programDir,
        // An installation anywhere, a package, or "cmake --install --prefix".
        beside,
        // The prefix configured at build time.
        places.installedDataDir,
        // A binary of the build tree: the data of its sources.
        InsideDir(m_programDir, places.buildDir) ? places.sourceDataDir : wxString(),
    };
    for (const wxString& dir : candidates) {
        if (holdsData(dir)) {
            m_baseDir = dir;
            return;
        }
    }
    // Nothing found: the executable's directory still names where the data
    // is missing.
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
