// Where the program finds its data folders ("preferences", "resources",
// "macroses", "library") and the per-user configuration directory.
#pragma once

#include <wx/string.h>

class AppPaths {
public:
    // The places where the data folders may be, in the order they are tried
    // (see ChooseBaseDir); a place left empty is skipped.
    struct Places {
        wxString workingDir;       // the process's working directory
        wxString programDir;       // the directory of the executable
        wxString installedDataDir; // the data directory of the configured prefix
        wxString buildDir;         // the build tree the program was built in
        wxString sourceDataDir;    // the source tree's "data" folder
    };

    // Chooses the base directory from the places of this process.
    AppPaths();
    // The same choice from given places (for tests and tools).
    explicit AppPaths(const Places& places);
    AppPaths(const wxString& workingDir, const wxString& programDir, const wxString& installedDataDir);

    // The places of this process: its working directory, its executable's
    // directory and the directories compiled in.
    static Places ProcessPlaces();

    const wxString& GetBaseDir() const { return m_baseDir; }
    const wxString& GetLanguageCode() const { return m_languageCode; }
    // Set once at start-up, when a translation catalog was loaded.
    void SetLanguageCode(const wxString& code) { m_languageCode = code; }

    // base/preferences[/name]
    wxString GetPreferencesPath(const wxString& name = wxString()) const;
    // base/resources[/language][/name]; with a language code and a name whose
    // localised file does not exist, base/resources/name.
    wxString GetResourcePath(const wxString& name = wxString()) const;
    // base/macroses[/language, when asked for and set][/name]
    wxString GetMacrosPath(const wxString& name = wxString(), bool languageFolder = false) const;
    // The directory of the executable[/name].
    wxString GetProgramDirPath(const wxString& name = wxString()) const;

    // The per-user configuration directory: $XDG_CONFIG_HOME/Brelvo, or
    // ~/.config/Brelvo when that variable is unset, empty or relative.
    static wxString GetUserConfigDir();

private:
    void ChooseBaseDir(const Places& places);

    wxString m_baseDir;
    wxString m_programDir;
    wxString m_languageCode;
};
