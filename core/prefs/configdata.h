// The program's persistent settings: the toolkit's file configuration in the
// per-user configuration directory, plus the values kept in memory for the
// run (theme, last search, recent files, 3D style), read at construction and
// written at destruction.
#pragma once

#include <utility>
#include <vector>

#include <wx/fileconf.h>

#include "prefs/findsettings.h"

class ConfigData : public wxFileConfig {
public:
    enum { MAX_STORED_RECENT_FILES = 9 };

    // Reads "<user config dir>/Brelvo.conf" (and the global "Brelvo.conf").
    ConfigData();
    // Writes the in-memory values and the file.
    ~ConfigData() override;

    // The per-user file the settings live in.
    static wxString LocalFilePath();

    const wxString& GetThemeId() const { return m_themeId; }
    // Keeps the id for the run and writes it right away.
    void StoreThemeId(const wxString& id);

    // "Language" of "/QUORVEL": the toolkit's language id.
    long ReadLanguage(long defaultValue) const;
    bool HasLanguage() const;
    // Writes it right away.
    void StoreLanguage(long language);

    FindSettings& GetFindSettings() { return m_find; }

    // Most recent first; the frame maintains it, at most nine are stored.
    std::vector<wxString>& GetRecentFiles() { return m_recentFiles; }
    size_t GetRecentFilesCount() const { return m_recentFiles.size(); }

    int Get3DStyle() const { return m_3dStyle; }
    void Set3DStyle(int style) { m_3dStyle = style; }

    // Every entry of a group as (key, value), in the order of the numbers
    // of their keys ("Path2" before "Path10"); key names other than the
    // list's template are accepted.
    std::vector<std::pair<wxString, wxString>> ReadEntries(const wxString& group) const;
    // The values of ReadEntries.
    std::vector<wxString> ReadList(const wxString& group) const;
    // Deletes the group and writes one entry per value, the keys made from
    // keyTemplate ("Path%d") numbered from firstNumber.
    void RewriteList(const wxString& group, const wxString& keyTemplate, int firstNumber,
                     const std::vector<wxString>& values);
    // Deletes the group and writes the entries in their order.
    void RewriteEntries(const wxString& group, const std::vector<std::pair<wxString, wxString>>& entries);

private:
    void ReadMemoryValues();
    void WriteMemoryValues();

    std::vector<wxString> m_recentFiles;
    int m_3dStyle = 1;
    FindSettings m_find;
    wxString m_themeId = "BLACK";
};
