// The menu bar: its menus in order and the commands of each, from which
// the frame builds it; and the fixed items of submenus.
#pragma once

#include <vector>

#include <wx/defs.h>

struct MenuDescription {
    // The menu's title before translation.
    const char* title;
    // Command ids in order, wxID_SEPARATOR between groups. A submenu command
    // stands for its submenu, a list's first id for the list's items.
    std::vector<int> items;
};

const std::vector<MenuDescription>& MenuBarDescription();
// The items of a submenu with fixed items ("Change case to"); empty for a
// submenu filled at run time (recent files, themes).
std::vector<int> SubmenuItems(int id);
