// One colour theme of the preference files.
#pragma once

#include <map>

#include <wx/string.h>

struct ThemeInfo {
    wxString id;                             // stored as "Theme" in the persistent settings
    wxString name;                           // shown in the Themes menu
    wxString windowColours;                  // window-colours file in the preferences directory
    std::map<wxString, wxString> styleFiles; // file-type name -> style file
};
