// All editor settings, the file types with their styles, the themes and the
// theme colours. Built with the built-in values, then filled from
// "Default Preferences.json" and "User Preferences.json".
#pragma once

#include <vector>

#include <wx/string.h>

#include "prefs/commonprefs.h"
#include "prefs/filetypeinfo.h"
#include "prefs/postprocessingdefinition.h"
#include "prefs/themecolours.h"
#include "prefs/themeinfo.h"

class AppPaths;
class IPrefsReporter;

class Preferences {
public:
    // File problems go to reporter; by default to the toolkit's log.
    explicit Preferences(const AppPaths& paths);
    Preferences(const AppPaths& paths, IPrefsReporter& reporter);

    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    void SetReporter(IPrefsReporter& reporter);

    // Rereads both preference files over the built-in values. False when the
    // default file cannot be read (the user file is then not read either).
    bool LoadPreferences();
    // LoadPreferences, then applies every theme with this id, in list order.
    void SetTheme(const wxString& themeId);

    // The type for a file name (with or without directory), styles loaded.
    FileTypeInfo& FileTypeForName(const wxString& fileName);
    // The first type of a kind, or the last type when none has it.
    FileTypeInfo& FileTypeForKind(int kind);
    // Fills the built-in styles of the type and reads its style file, once.
    void EnsureStylesLoaded(FileTypeInfo& type);

    // "GCODE Files (*.ngc; *.nc; *.cnc)|*.ngc; *.nc; *.cnc"
    wxString FileDialogFilter(const FileTypeInfo& type) const;
    // The filters of all types, in list order, joined by "|".
    wxString OpenDialogFilters() const;
    // The index among OpenDialogFilters of the type of a kind (the G-code
    // filter that the Open dialog starts with).
    int OpenDialogFilterIndex(int kind) const;

    const CommonPrefs& Common() const { return m_common; }
    const std::vector<FileTypeInfo>& FileTypes() const { return m_fileTypes; }
    const std::vector<ThemeInfo>& Themes() const { return m_themes; }
    ThemeColours& Colours() { return m_colours; }
    PostprocessingDefinition& Postprocessing() { return m_postprocessing; }

    // Where the user preferences are read from: the per-user configuration
    // directory's "User Preferences.json" when it exists (an installed,
    // read-only data folder cannot hold the user's own file), else the one
    // in the preferences directory.
    wxString UserPreferencesPath() const;
    // The user's own preferences file in the per-user configuration
    // directory, whether it exists or not.
    static wxString UserConfigPreferencesPath();
    // Makes that file, with a short commented template, when it does not
    // exist yet. Its path, or empty when it cannot be made.
    static wxString EnsureUserConfigPreferencesFile();

private:
    void ResetToBuiltin();
    bool ReadPreferencesFile(const wxString& path, bool isDefaultFile);
    void ApplyFileTypes(const nlohmann::json& file);
    void ApplyThemes(const nlohmann::json& file, std::vector<wxString>& problems);
    void ReportValueProblems(const wxString& path, const std::vector<wxString>& problems);

    const AppPaths& m_paths;
    IPrefsReporter* m_reporter;
    CommonPrefs m_common;
    std::vector<FileTypeInfo> m_fileTypes;
    std::vector<ThemeInfo> m_themes;
    ThemeColours m_colours;
    PostprocessingDefinition m_postprocessing;
};
