/*
 * Keeps the program's settings in a per-user file of the toolkit's file configuration and caches a
 * few values for the run. The constructor reads the theme, last search, recent files and 3D style
 * into members. The destructor writes all but the theme back, creates the directory and flushes;
 * theme and language are flushed as soon as they are stored. Every access goes through
 * ConfigPathGuard on an absolute group. Numbered lists are read back in numeric key order and are
 * rewritten whole.
 */
#include "prefs/configdata.h"

#include <algorithm>

#include <wx/convauto.h>
#include <wx/debug.h>
#include <wx/filename.h>
#include <wx/log.h>

#include "prefs/apppaths.h"
#include "prefs/configkeys.h"
#include "prefs/configpathguard.h"

using namespace ConfigKeys;

namespace {

const char* const kAppName = "Brelvo";

// "Path12" -> ("path", 12); a key without a trailing number has -1.
std::pair<wxString, long> SplitNumberedKey(const wxString& key)
{
    // digits ends at the start of the trailing digits, 4 for "Path12". A number too long for
    // ToLong also gives -1, and the lower-cased prefix makes the comparison case-blind.
    size_t digits = key.length();
    while (digits > 0 && wxIsdigit(key[digits - 1]))
        --digits;
    long number = -1;
    if (digits == key.length() || !key.Mid(digits).ToLong(&number))
        number = -1;
    return {key.Left(digits).Lower(), number};
}

// The toolkit enumerates a group's entries sorted by name, so "Path10" would
// come before "Path2"; numbered keys are put back into numeric order.
bool NumberedKeyLess(const std::pair<wxString, wxString>& a, const std::pair<wxString, wxString>& b)
{
    // Pairs compare by prefix, then by number, so "Path2" (2) sorts before "Path10" (10), and an
    // unnumbered "Path" (-1) sorts before both.
    return SplitNumberedKey(a.first) < SplitNumberedKey(b.first);
}

} // namespace

wxString ConfigData::LocalFilePath()
{
    return AppPaths::GetUserConfigDir() + wxFILE_SEP_PATH + kAppName + ".conf";
}

ConfigData::ConfigData()
    : wxFileConfig(kAppName, wxEmptyString, LocalFilePath(), wxEmptyString,
                   wxCONFIG_USE_LOCAL_FILE | wxCONFIG_USE_GLOBAL_FILE, wxConvAuto())
{
    // Reading here means the getters hold the file's values from construction on.
    ReadMemoryValues();
}

ConfigData::~ConfigData()
{
    // The members must be written before Flush, or the file would miss them.
    WriteMemoryValues();
    // The toolkit writes the file but does not create its directory.
    wxFileName::Mkdir(AppPaths::GetUserConfigDir(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    Flush();
}

void ConfigData::ReadMemoryValues()
{
    {
        ConfigPathGuard group(*this, kMainGroup);
        Read(kTheme, &m_themeId, "BLACK");
    }
    {
        ConfigPathGuard group(*this, kFindGroup);
        Read(kFindText, &m_find.findText, wxString());
        Read(kReplaceText, &m_find.replaceText, wxString());
        long flags;
        // Flags keep their default DOWN unless the key exists.
        if (Read(kFindFlags, &flags))
            m_find.flags = int(flags);
    }
    m_recentFiles = ReadList(kRecentFilesGroup);
    {
        ConfigPathGuard group(*this, kViewGroup);
        Read(k3DStyle, &m_3dStyle, m_3dStyle);
    }
}

void ConfigData::WriteMemoryValues()
{
    {
        ConfigPathGuard group(*this, kFindGroup);
        Write(kFindText, m_find.findText);
        Write(kReplaceText, m_find.replaceText);
        Write(kFindFlags, long(m_find.flags));
    }
    // Rewritten, not overwritten: an entry removed from the history must
    // not come back from an old key at the next start.
    const size_t stored = std::min<size_t>(m_recentFiles.size(), MAX_STORED_RECENT_FILES);
    RewriteList(kRecentFilesGroup, kRecentFileTemplate, 1,
                std::vector<wxString>(m_recentFiles.begin(), m_recentFiles.begin() + stored));
    {
        ConfigPathGuard group(*this, kViewGroup);
        Write(k3DStyle, long(m_3dStyle));
    }
}

void ConfigData::StoreThemeId(const wxString& id)
{
    m_themeId = id;
    {
        ConfigPathGuard group(*this, kMainGroup);
        Write(kTheme, id);
    }
    // Flushed now, so the file holds the theme without waiting for the destructor.
    wxFileName::Mkdir(AppPaths::GetUserConfigDir(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    Flush();
}

long ConfigData::ReadLanguage(long defaultValue) const
{
    // The guard changes the configuration's current path, hence the const_cast; it puts the path
    // back before returning.
    ConfigPathGuard group(const_cast<ConfigData&>(*this), kMainGroup);
    return Read(kLanguage, defaultValue);
}

bool ConfigData::HasLanguage() const
{
    ConfigPathGuard group(const_cast<ConfigData&>(*this), kMainGroup);
    return HasEntry(kLanguage);
}

void ConfigData::StoreLanguage(long language)
{
    {
        ConfigPathGuard group(*this, kMainGroup);
        Write(kLanguage, language);
    }
    wxFileName::Mkdir(AppPaths::GetUserConfigDir(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    Flush();
}

std::vector<std::pair<wxString, wxString>> ConfigData::ReadEntries(const wxString& group) const
{
    std::vector<std::pair<wxString, wxString>> entries;
    ConfigData& self = const_cast<ConfigData&>(*this);
    ConfigPathGuard guard(self, group);
    wxString key;
    long cookie = 0;
    // Walks entries only, not subgroups; Read takes each key relative to the group the guard set.
    for (bool more = self.GetFirstEntry(key, cookie); more; more = self.GetNextEntry(key, cookie))
        entries.emplace_back(key, self.Read(key, wxString()));
    // stable_sort keeps the toolkit's order among keys that compare equal.
    std::stable_sort(entries.begin(), entries.end(), NumberedKeyLess);
    return entries;
}

std::vector<wxString> ConfigData::ReadList(const wxString& group) const
{
    std::vector<wxString> values;
    for (const auto& entry : ReadEntries(group))
        values.push_back(entry.second);
    return values;
}

void ConfigData::RewriteList(const wxString& group, const wxString& keyTemplate, int firstNumber,
                             const std::vector<wxString>& values)
{
    std::vector<std::pair<wxString, wxString>> entries;
    int number = firstNumber;
    for (const wxString& value : values)
        entries.emplace_back(wxString::Format(keyTemplate, number++), value);
    RewriteEntries(group, entries);
}

void ConfigData::RewriteEntries(const wxString& group, const std::vector<std::pair<wxString, wxString>>& entries)
{
    const wxString previous = GetPath();
    // Deleting first drops keys beyond the new count: a list that shrank from five entries to
    // three leaves no File4 or File5.
    DeleteGroup(group);
    {
        ConfigPathGuard guard(*this, group);
        for (const auto& entry : entries)
            Write(entry.first, entry.second);
    }
    SetPath(previous);
}
