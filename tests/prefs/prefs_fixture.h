// Helpers shared by the preference tests: temporary folders, environment
// overrides, files written from text and a reporter that records messages.
#pragma once

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <wx/string.h>

#include "prefs/apppaths.h"
#include "prefs/preferences.h"
#include "prefs/prefsreporter.h"

// Shows a wxString as text in test failures.
inline void PrintTo(const wxString& text, std::ostream* out)
{
    *out << '"' << text.utf8_str() << '"';
}

// A fresh directory, removed with everything in it at the end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const wxString& Path() const { return m_path; }
    wxString operator/(const wxString& name) const { return m_path + "/" + name; }

private:
    wxString m_path;
};

// Sets (or, with unset, removes) an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const wxString& value);
    explicit ScopedEnv(const char* name);
    ~ScopedEnv();

private:
    std::string m_name;
    bool m_had;
    std::string m_old;
};

void WriteFile(const wxString& path, const std::string& content);
std::string ReadFile(const wxString& path);

struct RecordingReporter : IPrefsReporter {
    void ReportFileProblem(const wxString& message, const wxString& caption) override
    {
        reports.emplace_back(message, caption);
    }
    std::vector<std::pair<wxString, wxString>> reports;
};

// A base directory with an empty "preferences" folder, and a per-user
// configuration directory of its own so that the user's real one never
// takes part.
class PrefsDirTest : public testing::Test {
protected:
    PrefsDirTest();

    wxString PrefsPath(const wxString& name) const { return paths.GetPreferencesPath(name); }
    void WritePrefsFile(const wxString& name, const std::string& content) { WriteFile(PrefsPath(name), content); }
    void WriteDefault(const std::string& content) { WritePrefsFile("Default Preferences.json", content); }
    void WriteUser(const std::string& content) { WritePrefsFile("User Preferences.json", content); }

    TempDir root;
    ScopedEnv configHome;
    AppPaths paths;
    RecordingReporter reporter;
    Preferences prefs;
};
