// The numbers of the program's commands: the window ids under which the
// menus, the tab menu, the welcome page and the folders pane send them.
// Each is named here once; commandtable.h says what each one is. The
// toolkit's standard ids (wxID_SAVE, wxID_UNDO, ...) serve for the commands
// that have one. The numbers stay as they are: the page's, the pane's and
// the welcome page's windows send them, and lists of like commands (recent
// files, themes, macros) are numbered from their first id.
#pragma once

#include <wx/defs.h>

enum CommandId : int {
    // The main frame's own commands.
    ID_MENU_GCMC_COMPILER = 5998,
    ID_MENU_LANGUAGE = 5999,
    ID_MENU_THEMES = 6000,      // the "Themes" submenu
    ID_MENU_THEME_FIRST = 6001, // 6001 + i: theme i of the list
    ID_MENU_THEME_LAST = 6011,
    ID_CMD_RECENT_FILE_FIRST = 5050, // 5050 + j opens recent file j
    ID_CMD_RECENT_FILE_LAST = 5059,
    ID_CMD_OPEN_FILE = 6012,
    ID_CMD_NEW_GCODE = 6013,
    ID_CMD_NEW_GCMC = 6014,
    ID_CMD_PREFERENCES = 6015,
    ID_CMD_CHECK_UPDATES = 6017,
    ID_MENU_RECENT = 6018, // the "Open recent" submenu
    ID_MENU_CLOSE = 6023,
    ID_MENU_CLOSE_ALL = 6024,
    ID_MENU_CLOSE_ALL_BUT_THIS = 6025,
    ID_MENU_ADD_PATH_TO_PANE = 6026,
    ID_MENU_REOPEN_ENCODING = 6028,
    ID_MENU_SAVE_ENCODING = 6029,
    ID_CMD_FEEDBACK = 6031,    // web site "#contacts"
    ID_CMD_GCMC_HELP = 6032,   // web site "/gcmchelp"
    ID_CMD_GCODE_HELP = 6033,  // web site "/gcodehelp"
    ID_CMD_MANUAL = 6034,      // the offline user manual
    ID_CMD_WEBSITE = 6035,     // web site home page
    ID_CMD_EDITOR_HELP = 6036, // web site "/editorhelp"
    ID_CMD_WELCOME = 6037,
    ID_CMD_TOGGLE_FOLDERS = 6038, // show or hide the folders pane

    // The transformations of the current G-code page.
    ID_CMD_TRANSFORM = 6020,  // arithmetic
    ID_CMD_ROTATE = 6021,     // rotation
    ID_CMD_EXPRESSION = 6022, // the expression calculator

    // The macro library's commands.
    ID_MENU_ALL_MACROS = 6019,  // the list of all macros
    ID_MENU_MACRO_FIRST = 6039, // 6039 + i: macro i of the library
    ID_MENU_MACRO_LAST = 6069,

    // The editor's own commands (besides the toolkit's Undo, Redo, Cut,
    // Copy, Paste, Clear, Find and Select-all).
    ID_EDIT_INDENT_INCREASE = 6070,
    ID_EDIT_OPEN_INCLUDE = 6071, // context menu
    ID_EDIT_GOTO_LINE = 6072,    // from the output pane, with a LogClientData
    ID_EDIT_INDENT_REDUCE = 6073,
    ID_EDIT_FIND_NEXT = 6074,
    ID_EDIT_REPLACE = 6075,
    ID_EDIT_REPLACE_AGAIN = 6076,
    ID_EDIT_GOTO_LINE_ASK = 6077, // asks for the line number
    ID_EDIT_CHANGE_CASE = 6089,   // the "Change case to" submenu
    ID_EDIT_LOWER_CASE = 6090,
    ID_EDIT_UPPER_CASE = 6091,

    // The folders pane's commands (context menu of its tree).
    ID_DIR_OPEN = 6106,
    ID_DIR_NEW_GCODE = 6107,
    ID_DIR_NEW_GCMC = 6108,
    ID_DIR_RENAME = 6109,
    ID_DIR_DELETE = 6110,
    ID_DIR_REMOVE_FOLDER = 6111,
    ID_DIR_OPEN_FOLDER = 6112,
};

// Shown in the "Open recent", "Themes" and "&Insert" menus at most.
constexpr int kMaxRecentMenuItems = 10;
constexpr int kMaxThemeMenuItems = 10;
constexpr int kMaxMacroMenuItems = 30;
static_assert(ID_CMD_RECENT_FILE_LAST - ID_CMD_RECENT_FILE_FIRST + 1 >= kMaxRecentMenuItems, "recent files");
static_assert(ID_MENU_THEME_LAST - ID_MENU_THEME_FIRST + 1 >= kMaxThemeMenuItems, "themes");
static_assert(ID_MENU_MACRO_LAST - ID_MENU_MACRO_FIRST + 1 >= kMaxMacroMenuItems, "macros");
