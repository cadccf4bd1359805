/*
 * Describes the menu bar as titled menus of command ids, kept in a static built on the first call,
 * and names the fixed items of the one submenu that has them. The titles stay untranslated here;
 * wxTRANSLATE only marks them for extraction, and the frame translates them when it builds the
 * bar.
 */
#include "commands/menulayout.h"

#include <wx/translation.h>

#include "commands/commandids.h"

const std::vector<MenuDescription>& MenuBarDescription()
{
    // wxID_SEPARATOR is not a command; it marks a separator between groups.
    constexpr int SEP = wxID_SEPARATOR;
    // ID_MENU_RECENT and ID_MENU_THEMES stand for submenus filled at run time, and
    // ID_MENU_MACRO_FIRST stands for the whole macro list.
    static const std::vector<MenuDescription> menus = {
        {wxTRANSLATE("&File"),
         {ID_CMD_OPEN_FILE, ID_MENU_RECENT, SEP, ID_CMD_NEW_GCODE, ID_CMD_NEW_GCMC, SEP, ID_CMD_TOGGLE_FOLDERS,
          ID_CMD_WELCOME, SEP, wxID_SAVE, wxID_SAVEAS, ID_MENU_SAVE_ENCODING, ID_MENU_REOPEN_ENCODING, ID_MENU_CLOSE,
          SEP, wxID_EXIT}},
        {wxTRANSLATE("&Edit"),
         {wxID_UNDO, wxID_REDO, SEP, wxID_CUT, wxID_COPY, wxID_PASTE, wxID_CLEAR, SEP, wxID_FIND, ID_EDIT_FIND_NEXT,
          ID_EDIT_REPLACE, ID_EDIT_REPLACE_AGAIN, ID_EDIT_GOTO_LINE_ASK, SEP, ID_EDIT_INDENT_INCREASE,
          ID_EDIT_INDENT_REDUCE, SEP, ID_EDIT_CHANGE_CASE}},
        {wxTRANSLATE("&Tools"), {ID_CMD_TRANSFORM, ID_CMD_ROTATE, SEP, ID_CMD_EXPRESSION}},
        {wxTRANSLATE("&Insert"), {ID_MENU_MACRO_FIRST, SEP, ID_MENU_ALL_MACROS}},
        {wxTRANSLATE("Preferences"), {ID_CMD_PREFERENCES, ID_MENU_THEMES, ID_MENU_LANGUAGE, ID_MENU_GCMC_COMPILER}},
        {wxTRANSLATE("&Help"),
         {ID_CMD_MANUAL, ID_CMD_WEBSITE, ID_CMD_GCMC_HELP, ID_CMD_GCODE_HELP, SEP, ID_CMD_CHECK_UPDATES, SEP,
          wxID_ABOUT}},
    };
    return menus;
}

std::vector<int> SubmenuItems(int id)
{
    // Only "Change case to" has fixed items, with upper case first. Every other id gives an empty
    // list.
    if (id == ID_EDIT_CHANGE_CASE)
        return {ID_EDIT_UPPER_CASE, ID_EDIT_LOWER_CASE};
    return {};
}
