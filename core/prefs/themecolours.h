// The table of the 50 named colours every window is drawn in. It starts from
// the built-in dark scheme and takes each colour the theme's window-colours
// file names; it is built on first use and again after each theme change.
#pragma once

#include <vector>

#include <wx/string.h>

#include "prefs/colourtext.h"

class AppPaths;
class IPrefsReporter;

struct ThemeColourEntry {
    wxString text; // as written in the file, or "#RRGGBB" for a built-in value
    Rgba rgba;     // meaningful only when valid
    bool valid = true;
};

class ThemeColours {
public:
    enum { COUNT = 50 };

    ThemeColours(const AppPaths& paths, IPrefsReporter& reporter);

    void SetReporter(IPrefsReporter& reporter) { m_reporter = &reporter; }

    // The window-colours file (in the preferences directory) to build from
    // next time; empty gives the built-in colours. Marks the table not loaded.
    void SetWindowColoursFile(const wxString& name);
    const wxString& GetWindowColoursFile() const { return m_file; }

    bool IsLoaded() const { return m_loaded; }
    // Builds the table when it is not loaded.
    void EnsureLoaded();

    // The colour at index (0..49), building the table first when needed.
    const ThemeColourEntry& Colour(int index);
    // The colour of a key of the table; an unknown key is a programming
    // error (assertion) and gives an invalid colour.
    const ThemeColourEntry& Colour(const wxString& key);

    // The key of an index, and the index of a key (-1 when unknown).
    static const char* KeyOf(int index);
    static int IndexOf(const wxString& key);
    // The built-in colour of an index.
    static Rgba DefaultColour(int index);

private:
    void Build();

    const AppPaths& m_paths;
    IPrefsReporter* m_reporter;
    wxString m_file;
    std::vector<ThemeColourEntry> m_colours;
    bool m_loaded = false;
};
