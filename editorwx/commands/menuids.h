// Menu command ids of the main frame besides those of appcommands.h (which
// other windows post to it) and the editor's own (editcommands.h). The
// toolkit's standard ids are used for Save (5003), Save as (5004), Quit
// (5006), the Edit commands (5007, 5008, 5031-5035, 5037) and About (5014).
#pragma once

enum MenuId {
    ID_MENU_GCMC_COMPILER = 5998, // "GCMC compiler..."
    ID_MENU_LANGUAGE = 5999,
    ID_MENU_THEMES = 6000,      // the "Themes" submenu
    ID_MENU_THEME_FIRST = 6001, // 6001 + i: theme i of the list
    ID_MENU_THEME_LAST = 6011,
    ID_MENU_RECENT = 6018, // the "Open recent" submenu
    ID_MENU_CLOSE = 6023,
    ID_MENU_CLOSE_ALL = 6024,
    ID_MENU_CLOSE_ALL_BUT_THIS = 6025,
    ID_MENU_ADD_PATH_TO_PANE = 6026,
    ID_MENU_REOPEN_ENCODING = 6028, // "Reopen with encoding…"
    ID_MENU_SAVE_ENCODING = 6029,   // "Save with encoding…"
    ID_MENU_EDITOR_FIRST = 6070,    // 6070-6105 go to the current editor
    ID_MENU_EDITOR_LAST = 6105,
    ID_MENU_DIRPANE_FIRST = 6106, // 6106-6112 go to the folders pane
    ID_MENU_DIRPANE_LAST = 6112,
};

// Shown in the "Open recent" submenu and the "Themes" submenu at most.
constexpr int kMaxRecentMenuItems = 10;
constexpr int kMaxThemeMenuItems = 10;
