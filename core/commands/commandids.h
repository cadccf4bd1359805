// The ids of the program's commands: the window ids under which the menus,
// the tab menu, the welcome page and the folders pane send them. Each is
// named here once and numbered by the compiler; commandtable.h says what
// each one is. The toolkit's standard ids serve for the commands that have
// one (wxID_SAVE, wxID_UNDO, ..., and from wxID_FILE1 on the recent files).
// Nothing stores the numbers; lists of like commands (recent files, themes,
// macros) are numbered from their first id, and the folders pane's
// commands follow each other from ID_DIR_OPEN to ID_DIR_OPEN_FOLDER.
#pragma once

#include <wx/defs.h>

// Shown in the "Open recent", "Themes" and "&Insert" menus at most.
constexpr int kMaxRecentMenuItems = 10;
constexpr int kMaxThemeMenuItems = 10;
constexpr int kMaxMacroMenuItems = 30;

enum CommandId : int {
    // ID_CMD_RECENT_FILE_FIRST + j opens recent file j.
    ID_CMD_RECENT_FILE_FIRST = wxID_FILE1,
    ID_CMD_RECENT_FILE_LAST = ID_CMD_RECENT_FILE_FIRST + kMaxRecentMenuItems - 1,

    // The main frame's own commands, after the toolkit's ids.
    ID_CMD_OPEN_FILE = wxID_HIGHEST + 1,
    ID_MENU_RECENT, // the "Open recent" submenu
    ID_CMD_NEW_GCODE,
    ID_CMD_NEW_GCMC,
    ID_CMD_PREFERENCES,
    ID_CMD_CHECK_UPDATES,
    ID_MENU_CLOSE,
    ID_MENU_CLOSE_ALL,
    ID_MENU_CLOSE_ALL_BUT_THIS,
    ID_MENU_ADD_PATH_TO_PANE,
    ID_MENU_REOPEN_ENCODING,
    ID_MENU_SAVE_ENCODING,
    ID_CMD_FEEDBACK,    // web site "#contacts"
    ID_CMD_GCMC_HELP,   // web site "/gcmchelp"
    ID_CMD_GCODE_HELP,  // web site "/gcodehelp"
    ID_CMD_MANUAL,      // the offline user manual
    ID_CMD_WEBSITE,     // web site home page
    ID_CMD_EDITOR_HELP, // web site "/editorhelp"
    ID_CMD_WELCOME,
    ID_CMD_TOGGLE_FOLDERS, // show or hide the folders pane
    ID_MENU_GCMC_COMPILER,
    ID_MENU_LANGUAGE,
    ID_MENU_THEMES,      // the "Themes" submenu
    ID_MENU_THEME_FIRST, // ID_MENU_THEME_FIRST + i: theme i of the list
    ID_MENU_THEME_LAST = ID_MENU_THEME_FIRST + kMaxThemeMenuItems - 1,

    // The transformations of the current G-code page.
    ID_CMD_TRANSFORM,  // arithmetic
    ID_CMD_ROTATE,     // rotation
    ID_CMD_EXPRESSION, // the expression calculator

    // The macro library's commands.
    ID_MENU_ALL_MACROS,  // the list of all macros
    ID_MENU_MACRO_FIRST, // ID_MENU_MACRO_FIRST + i: macro i of the library
    ID_MENU_MACRO_LAST = ID_MENU_MACRO_FIRST + kMaxMacroMenuItems - 1,

    // The editor's own commands (besides the toolkit's Undo, Redo, Cut,
    // Copy, Paste, Clear, Find and Select-all).
    ID_EDIT_INDENT_INCREASE,
    ID_EDIT_INDENT_REDUCE,
    ID_EDIT_OPEN_INCLUDE,  // context menu
    ID_EDIT_GOTO_LINE,     // from the output pane, with a LogClientData
    ID_EDIT_GOTO_LINE_ASK, // asks for the line number
    ID_EDIT_FIND_NEXT,
    ID_EDIT_REPLACE,
    ID_EDIT_REPLACE_AGAIN,
    ID_EDIT_CHANGE_CASE, // the "Change case to" submenu
    ID_EDIT_LOWER_CASE,
    ID_EDIT_UPPER_CASE,

    // The folders pane's commands (context menu of its tree), in a row.
    ID_DIR_OPEN,
    ID_DIR_NEW_GCODE,
    ID_DIR_NEW_GCMC,
    ID_DIR_RENAME,
    ID_DIR_DELETE,
    ID_DIR_REMOVE_FOLDER,
    ID_DIR_OPEN_FOLDER,
};
