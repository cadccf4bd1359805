/*
 * Holds the preference model and fills it from JSON files. LoadPreferences resets everything to
 * built-in values, reads the default file, then reads the user file over it. Each file passes
 * through the common settings, the file types and the themes, and its value problems go out in one
 * report. EnsureStylesLoaded reads a type's style file the first time the type is asked for, and
 * SetTheme reloads both preference files before pointing types at a theme's style files.
 */
#include "prefs/preferences.h"

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/tokenzr.h>
#include <wx/translation.h>

#include "prefs/apppaths.h"
#include "prefs/builtinstyles.h"
#include "prefs/jsonfilereader.h"
#include "prefs/jsonvalues.h"
#include "prefs/prefsreporter.h"
#include "prefs/stylefilereader.h"

namespace {

const char* const kDefaultPreferencesFile = "Default Preferences.json";
const char* const kUserPreferencesFile = "User Preferences.json";

// The user's file as it is first made: every key set in it replaces the same
// key of the shipped default preferences.
const char* const kUserPreferencesTemplate = "// Your own preferences. A key set here replaces the same key of the\n"
                                             "// shipped \"Default Preferences.json\", which lists every key; the\n"
                                             "// program reads this file again whenever it is saved.\n"
                                             "// Comments are allowed, and so is a comma after the last entry.\n"
                                             "{\n"
                                             "    // \"tabWidth\": 4,\n"
                                             "    // \"lineNumber\": true,\n"
                                             "    // \"wrapMode\": false,\n"
                                             "}\n";

// A type marked this way gets its built-in styles and its style file again on the next
// EnsureStylesLoaded. Clearing drops the styles taken from the previous style file.
void MarkNotLoaded(FileTypeInfo& type)
{
    type.loaded = false;
    type.styles.clear();
}

// Whether one of the type's patterns names the file. name is lower-cased;
// the patterns are compared as written.
bool MatchesPatterns(const FileTypeInfo& type, const wxString& name)
{
    // Example: for "prog.ngc" the candidates are "prog.ngc", "prog.*" and "*.ngc". Because name is
    // already lower-case, a pattern written "*.NGC" never matches.
    const wxFileName fn(name);
    const wxString withAnyExt = fn.GetName() + ".*";
    const wxString anyWithExt = "*." + fn.GetExt();
    wxStringTokenizer patterns(type.extensions, ";");
    while (patterns.HasMoreTokens()) {
        const wxString pattern = patterns.GetNextToken().Trim(true).Trim(false);
        if (pattern == name || pattern == withAnyExt || pattern == anyWithExt)
            return true;
    }
    return false;
}

} // namespace

Preferences::Preferences(const AppPaths& paths) : Preferences(paths, LogPrefsReporter::Instance()) {}

Preferences::Preferences(const AppPaths& paths, IPrefsReporter& reporter)
    : m_paths(paths), m_reporter(&reporter), m_fileTypes(BuiltinFileTypes()), m_colours(paths, reporter)
{
}

void Preferences::SetReporter(IPrefsReporter& reporter)
{
    m_reporter = &reporter;
    m_colours.SetReporter(reporter);
}

void Preferences::ResetToBuiltin()
{
    // Every load starts from the built-in values, so that a key removed from
    // a file, or a style file named only by the previous theme, does not
    // linger until the next start.
    m_common = CommonPrefs();
    // Element by element: editors hold on to their file type across a reload.
    const std::vector<FileTypeInfo> builtin = BuiltinFileTypes();
    // m_fileTypes comes from BuiltinFileTypes in the constructor, and nothing here resizes it, so
    // both vectors have the same length and order.
    for (size_t i = 0; i < m_fileTypes.size(); ++i)
        m_fileTypes[i] = builtin[i];
    m_themes.clear();
    m_postprocessing = PostprocessingDefinition();
}

bool Preferences::LoadPreferences()
{
    ResetToBuiltin();
    // A missing default file is reported and a missing user file is not. The user file is read
    // second, so its keys win.
    if (!ReadPreferencesFile(m_paths.GetPreferencesPath(kDefaultPreferencesFile), true)) {
        // The shipped themes stay whatever happened to the file.
        std::vector<wxString> none;
        ApplyThemes(nlohmann::json::parse(BuiltinThemesJson()), none);
        return false;
    }
    ReadPreferencesFile(UserPreferencesPath(), false);
    return true;
}

wxString Preferences::UserConfigPreferencesPath()
{
    return AppPaths::GetUserConfigDir() + wxFILE_SEP_PATH + kUserPreferencesFile;
}

wxString Preferences::EnsureUserConfigPreferencesFile()
{
    const wxString path = UserConfigPreferencesPath();
    if (wxFileExists(path))
        return path;
    // wxLogNull silences the toolkit's own error messages for the directory and file calls; a
    // failure shows only as the empty result.
    wxLogNull quiet;
    if (!wxFileName::Mkdir(AppPaths::GetUserConfigDir(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL))
        return wxString();
    // Made only when absent: an existing file is never overwritten.
    wxFFile file;
    // Mode "wx" fails when the file already exists. A file made elsewhere between the check and
    // this call is therefore kept, and its path is returned.
    if (!file.Open(path, "wx"))
        return wxFileExists(path) ? path : wxString();
    const bool written = file.Write(wxString(kUserPreferencesTemplate), wxConvUTF8) && file.Close();
    if (!written) {
        // A half-written template is removed, so the next call tries again instead of finding a
        // broken file.
        wxRemoveFile(path);
        return wxString();
    }
    return path;
}

wxString Preferences::UserPreferencesPath() const
{
    const wxString perUser = UserConfigPreferencesPath();
    if (wxFileExists(perUser))
        return perUser;
    return m_paths.GetPreferencesPath(kUserPreferencesFile);
}

bool Preferences::ReadPreferencesFile(const wxString& path, bool isDefaultFile)
{
    const auto file = ReadJsonFile(path, *m_reporter, isDefaultFile ? MissingFile::Report : MissingFile::Ignore);
    if (!file)
        return false;
    std::vector<wxString> problems;
    // All three parts read the same parsed object and add to one problems list, so a file gives at
    // most one report.
    m_common.Apply(*file, problems);
    ApplyFileTypes(*file);
    ApplyThemes(*file, problems);
    ReportValueProblems(path, problems);
    return true;
}

void Preferences::ReportValueProblems(const wxString& path, const std::vector<wxString>& problems)
{
    if (problems.empty())
        return;
    wxString message = wxString::Format(_("Some values in %s can not be used:"), path);
    for (const wxString& problem : problems)
        message << "\n" << problem;
    m_reporter->ReportFileProblem(message, _("Error parsing file"));
}

void Preferences::ApplyFileTypes(const nlohmann::json& file)
{
    const nlohmann::json* files = FindJsonMember(file, "files");
    if (!files || !files->is_array())
        return;
    // Each element names an existing type by "name"; elements only change types and never add one.
    // A non-empty "syntax" replaces the style file and forces the styles to be read again. An
    // empty or missing member leaves that part of the type as it was.
    for (const nlohmann::json& element : *files) {
        const wxString name = JsonMemberAsText(element, "name");
        FileTypeInfo* type = &m_fileTypes.front();
        for (FileTypeInfo& t : m_fileTypes) {
            if (t.name == name) {
                type = &t;
                break;
            }
        }
        wxString syntax, extensions;
        ReadJsonString(element, "syntax", syntax);
        ReadJsonString(element, "extensions", extensions);
        if (!syntax.empty()) {
            MarkNotLoaded(*type);
            type->styleFile = syntax;
        }
        if (!extensions.empty())
            type->extensions = extensions;
    }
}

void Preferences::ApplyThemes(const nlohmann::json& file, std::vector<wxString>& problems)
{
    const nlohmann::json* themes = FindJsonMember(file, "themes");
    if (!themes || !themes->is_array())
        return;
    int number = 0;
    for (const nlohmann::json& element : *themes) {
        // number counts every element from 1, skipped ones included, so the message points to the
        // element's position in the array.
        ++number;
        ThemeInfo theme;
        theme.id = JsonMemberAsText(element, "id");
        // A member named "name" followed by the language code is preferred, with plain "name" as
        // the fallback.
        theme.name = JsonMemberAsText(element, "name" + m_paths.GetLanguageCode());
        if (theme.name.empty())
            theme.name = JsonMemberAsText(element, "name");
        // A theme is a menu item chosen by its id: without one it can be
        // neither shown nor chosen; without a name it shows its id.
        if (theme.id.empty()) {
            problems.push_back(wxString::Format(_("\"themes\": theme %d has no \"id\" and is left out."), number));
            continue;
        }
        if (theme.name.empty())
            theme.name = theme.id;
        theme.windowColours = JsonMemberAsText(element, "window_colors");
        for (const FileTypeInfo& type : m_fileTypes) {
            // A theme names a style file for each type through a member whose key is the type's
            // name. Themes from both files are appended, so the user file's themes follow the
            // default ones.
            const wxString styleFile = JsonMemberAsText(element, type.name);
            if (!styleFile.empty())
                theme.styleFiles[type.name] = styleFile;
        }
        m_themes.push_back(theme);
    }
}

void Preferences::SetTheme(const wxString& themeId)
{
    LoadPreferences();
    // An id that no theme has gives the built-in colours, as the styles
    // fall back to those of the preference files.
    m_colours.SetWindowColoursFile(wxString());
    // Every theme with the id is applied in list order, so a later one from the user file replaces
    // the window colours file and each style file it names.
    for (const ThemeInfo& theme : m_themes) {
        if (theme.id != themeId)
            continue;
        m_colours.SetWindowColoursFile(theme.windowColours);
        for (FileTypeInfo& type : m_fileTypes) {
            const auto it = theme.styleFiles.find(type.name);
            if (it == theme.styleFiles.end() || it->second.empty())
                continue;
            MarkNotLoaded(type);
            type.styleFile = it->second;
        }
    }
}

FileTypeInfo& Preferences::FileTypeForName(const wxString& fileName)
{
    // Only the file's own name counts, lower-cased, so "/a/B.NGC" is matched as "b.ngc".
    const wxString name = wxFileName(fileName).GetFullName().Lower();
    FileTypeInfo* found = nullptr;
    for (FileTypeInfo& type : m_fileTypes) {
        if (MatchesPatterns(type, name)) {
            found = &type;
            break;
        }
    }
    if (!found)
        found = &FileTypeForKind(FILETYPE_GCODE);
    EnsureStylesLoaded(*found);
    return *found;
}

FileTypeInfo& Preferences::FileTypeForKind(int kind)
{
    for (FileTypeInfo& type : m_fileTypes)
        if (type.kind == kind)
            return type;
    return m_fileTypes.back();
}

void Preferences::EnsureStylesLoaded(FileTypeInfo& type)
{
    if (type.loaded)
        return;
    // Built-in styles come first, so any style the file leaves out keeps its built-in look.
    type.styles = BuiltinStyles(type.kind);
    // Marked before reading: a message box about the file must not lead to
    // reading it again while it is shown.
    type.loaded = true;
    if (type.styleFile.empty())
        return;
    const wxString path = m_paths.GetPreferencesPath(type.styleFile);
    const auto file = ReadJsonFile(path, *m_reporter);
    if (!file)
        return;
    std::vector<wxString> problems;
    ApplyStyleFile(*file, type.styles, problems);
    ReportValueProblems(path, problems);
}

wxString Preferences::FileDialogFilter(const FileTypeInfo& type) const
{
    // Follows wxWidgets filter syntax, "description|patterns": the patterns appear twice, once
    // shown in the description and once used as the filter.
    return wxString::Format(_("%s Files (%s)|%s"), type.name, type.extensions, type.extensions);
}

wxString Preferences::OpenDialogFilters() const
{
    wxString filters;
    for (const FileTypeInfo& type : m_fileTypes) {
        if (!filters.empty())
            filters += "|";
        filters += FileDialogFilter(type);
    }
    return filters;
}

int Preferences::OpenDialogFilterIndex(int kind) const
{
    // Types are walked in the same order in which OpenDialogFilters joins them, so a type's index
    // equals its filter's index. 0 picks the first filter when no type has the kind.
    for (size_t i = 0; i < m_fileTypes.size(); ++i)
        if (m_fileTypes[i].kind == kind)
            return int(i);
    return 0;
}
