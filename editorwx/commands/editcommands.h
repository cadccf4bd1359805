// Window ids of the editor's own commands. The frame's Edit menu sends them
// (with the toolkit's Undo, Redo, Cut, Copy, Paste, Clear, Find and
// Select-all ids) to the editor of the active page.
#pragma once

enum EditCommand {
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
};
