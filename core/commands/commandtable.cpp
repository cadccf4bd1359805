/*
 * Builds the command table once from small helper constructors and answers lookups on it. Cmd
 * makes one command that is always shown. List makes a range id..last whose labels come at run
 * time. WithContextText, Submenu and WebLink each change one field of a Cmd. CommandTable keeps
 * the table in a function-local static, so the reference it returns and the pointers FindCommand
 * returns stay valid for the program's life. IsCommandEnabled and the label helpers only read one
 * command's fields and the given state.
 */
#include "commands/commandtable.h"

#include <algorithm>

#include <wx/translation.h>

#include "commands/commandids.h"

namespace {

using T = CommandTarget;
using E = EnabledWhen;

// One command: id, text, target, enabling.
Command Cmd(int id, const char* text, T target = T::FRAME, E enabled = E::ALWAYS)
{
    // last == id marks a single command; onText, contextText and help start out null.
    return Command{id, id, text, nullptr, nullptr, nullptr, target, enabled, ShownWhen::ALWAYS, false};
}

// A list of like commands, labelled at run time.
Command List(int first, int last, T target, bool check = false)
{
    // Text stays null because the frame labels each member at run time; check makes the members
    // check items, as the theme list uses.
    return Command{first, last, nullptr, nullptr, nullptr, nullptr, target, E::ALWAYS, ShownWhen::ALWAYS, check};
}

// A command whose context menu item (a tab's) has a text of its own.
Command WithContextText(Command command, const char* contextText)
{
    // Takes the command by value and returns the changed copy, so it can wrap a Cmd call inside
    // the table's initializer.
    command.contextText = contextText;
    return command;
}

Command Submenu(int id, const char* text)
{
    return Cmd(id, text, T::SUBMENU);
}

Command WebLink(int id, const char* text)
{
    Command command = Cmd(id, text);
    command.shownWhen = ShownWhen::WEB_SITE;
    return command;
}

std::vector<Command> MakeTable()
{
    // Built before the list because no helper sets onText; the frame shows onText while the
    // folders pane is shown.
    Command toggleFolders = Cmd(ID_CMD_TOGGLE_FOLDERS, wxTRANSLATE("Show folders pane\tCtrl+P"));
    toggleFolders.onText = wxTRANSLATE("Hide folders pane\tCtrl+P");
    // FindCommand returns the first entry whose range holds an id, so this order is the search
    // order. Entries with null text are still bound and dispatched, but no frame menu shows them
    // under a text of their own: select-all, go-to-line from the output pane, open-include,
    // feedback and editor help.
    return {
        // Documents.
        WithContextText(Cmd(ID_CMD_OPEN_FILE, wxTRANSLATE("Open ..\tCtrl+O")), wxTRANSLATE("Open file...")),
        Submenu(ID_MENU_RECENT, wxTRANSLATE("Open recent")),
        List(ID_CMD_RECENT_FILE_FIRST, ID_CMD_RECENT_FILE_LAST, T::FRAME),
        WithContextText(Cmd(ID_CMD_NEW_GCODE, wxTRANSLATE("New G-Code\tCtrl+N")), wxTRANSLATE("New G-Code")),
        WithContextText(Cmd(ID_CMD_NEW_GCMC, wxTRANSLATE("New GCMC\tCtrl+Shift+N")), wxTRANSLATE("New GCMC")),
        toggleFolders,
        Cmd(ID_CMD_WELCOME, wxTRANSLATE("Welcome window\tCtrl+W")),
        Cmd(wxID_SAVE, wxTRANSLATE("Save\tCtrl+S"), T::FRAME, E::FILE_PAGE),
        Cmd(wxID_SAVEAS, wxTRANSLATE("Save as...\tCtrl+Shift+S"), T::FRAME, E::FILE_PAGE),
        Cmd(ID_MENU_SAVE_ENCODING, wxTRANSLATE("Save with encoding..."), T::FRAME, E::FILE_PAGE),
        Cmd(ID_MENU_REOPEN_ENCODING, wxTRANSLATE("Reopen with encoding..."), T::FRAME, E::FILE_PAGE),
        Cmd(ID_MENU_CLOSE, wxTRANSLATE("Close")),
        Cmd(ID_MENU_CLOSE_ALL, wxTRANSLATE("Close all")),
        Cmd(ID_MENU_CLOSE_ALL_BUT_THIS, wxTRANSLATE("Close all but this"), T::FRAME, E::SEVERAL_PAGES),
        Cmd(ID_MENU_ADD_PATH_TO_PANE, wxTRANSLATE("Add file path to pane"), T::FRAME, E::FILE_PAGE),
        Cmd(wxID_EXIT, wxTRANSLATE("&Quit\tCtrl+Q")),

        // The editor of the current page.
        Cmd(wxID_UNDO, wxTRANSLATE("&Undo\tCtrl+Z"), T::EDITOR),
        Cmd(wxID_REDO, wxTRANSLATE("&Redo\tCtrl+Shift+Z"), T::EDITOR),
        Cmd(wxID_CUT, wxTRANSLATE("Cu&t\tCtrl+X"), T::EDITOR),
        Cmd(wxID_COPY, wxTRANSLATE("&Copy\tCtrl+C"), T::EDITOR),
        Cmd(wxID_PASTE, wxTRANSLATE("&Paste\tCtrl+V"), T::EDITOR),
        Cmd(wxID_CLEAR, wxTRANSLATE("&Delete\tDel"), T::EDITOR),
        Cmd(wxID_SELECTALL, nullptr, T::EDITOR),
        Cmd(wxID_FIND, wxTRANSLATE("&Find\tCtrl+F"), T::EDITOR),
        Cmd(ID_EDIT_FIND_NEXT, wxTRANSLATE("Find &next\tF3"), T::EDITOR),
        Cmd(ID_EDIT_REPLACE, wxTRANSLATE("&Replace\tCtrl+H"), T::EDITOR),
        Cmd(ID_EDIT_REPLACE_AGAIN, wxTRANSLATE("Replace &again\tShift+F4"), T::EDITOR),
        Cmd(ID_EDIT_GOTO_LINE_ASK, wxTRANSLATE("&Go to line...\tCtrl+G"), T::EDITOR),
        Cmd(ID_EDIT_GOTO_LINE, nullptr, T::EDITOR),
        Cmd(ID_EDIT_OPEN_INCLUDE, nullptr, T::EDITOR),
        Cmd(ID_EDIT_INDENT_INCREASE, wxTRANSLATE("&Indent increase\tTab"), T::EDITOR),
        Cmd(ID_EDIT_INDENT_REDUCE, wxTRANSLATE("I&ndent reduce\tShift+Tab"), T::EDITOR),
        Submenu(ID_EDIT_CHANGE_CASE, wxTRANSLATE("Change case to")),
        Cmd(ID_EDIT_UPPER_CASE, wxTRANSLATE("&Upper case\tCtrl+Shift+U"), T::EDITOR),
        Cmd(ID_EDIT_LOWER_CASE, wxTRANSLATE("&Lower case\tCtrl+U"), T::EDITOR),

        // Transformations.
        Cmd(ID_CMD_TRANSFORM, wxTRANSLATE("Transform..."), T::FRAME, E::GCODE_PAGE),
        Cmd(ID_CMD_ROTATE, wxTRANSLATE("Rotate..."), T::FRAME, E::GCODE_PAGE),
        Cmd(ID_CMD_EXPRESSION, wxTRANSLATE("Expression calculator..."), T::FRAME, E::GCODE_PAGE),

        // Macros.
        List(ID_MENU_MACRO_FIRST, ID_MENU_MACRO_LAST, T::MACROS),
        Cmd(ID_MENU_ALL_MACROS, wxTRANSLATE("All macroses..."), T::MACROS),

        // Settings.
        Cmd(ID_CMD_PREFERENCES, wxTRANSLATE("Edit preferences")),
        Submenu(ID_MENU_THEMES, wxTRANSLATE("Themes")),
        List(ID_MENU_THEME_FIRST, ID_MENU_THEME_LAST, T::FRAME, true),
        Cmd(ID_MENU_LANGUAGE, wxTRANSLATE("Language ...")),
        Cmd(ID_MENU_GCMC_COMPILER, wxTRANSLATE("GCMC compiler...")),

        // Help.
        Cmd(ID_CMD_MANUAL, wxTRANSLATE("User &manual\tF1")),
        WebLink(ID_CMD_WEBSITE, wxTRANSLATE("Brelvo website")),
        WebLink(ID_CMD_GCMC_HELP, wxTRANSLATE("GCMC documentation")),
        WebLink(ID_CMD_GCODE_HELP, wxTRANSLATE("G-Code reference")),
        Cmd(ID_CMD_FEEDBACK, nullptr),
        Cmd(ID_CMD_EDITOR_HELP, nullptr),
        Cmd(ID_CMD_CHECK_UPDATES, wxTRANSLATE("&Check updates")),
        Cmd(wxID_ABOUT, wxTRANSLATE("&About...")),

        // The folders pane (the context menu of its tree).
        Cmd(ID_DIR_OPEN, wxTRANSLATE("&Open"), T::FOLDERS_PANE),
        Cmd(ID_DIR_NEW_GCODE, wxTRANSLATE("&New G-Code"), T::FOLDERS_PANE),
        Cmd(ID_DIR_NEW_GCMC, wxTRANSLATE("New GCMC"), T::FOLDERS_PANE),
        Cmd(ID_DIR_RENAME, wxTRANSLATE("&Rename"), T::FOLDERS_PANE),
        Cmd(ID_DIR_DELETE, wxTRANSLATE("&Delete"), T::FOLDERS_PANE),
        Cmd(ID_DIR_REMOVE_FOLDER, wxTRANSLATE("Remove folder from pane"), T::FOLDERS_PANE),
        Cmd(ID_DIR_OPEN_FOLDER, wxTRANSLATE("Open folder"), T::FOLDERS_PANE),
    };
}

} // namespace

const std::vector<Command>& CommandTable()
{
    // The table is built on the first call; the language makes that initialization happen once,
    // even with concurrent callers.
    static const std::vector<Command> table = MakeTable();
    return table;
}

const Command* FindCommand(int id)
{
    const std::vector<Command>& table = CommandTable();
    auto it = std::find_if(table.begin(), table.end(),
                           [id](const Command& command) { return id >= command.id && id <= command.last; });
    return it == table.end() ? nullptr : &*it;
}

bool IsCommandEnabled(const Command& command, const CommandState& state)
{
    // Each restricted case returns the frame's matching flag; SEVERAL_PAGES needs at least 2 open
    // pages.
    switch (command.enabledWhen) {
    case EnabledWhen::FILE_PAGE:
        return state.filePage;
    case EnabledWhen::GCODE_PAGE:
        return state.gcodePage;
    case EnabledWhen::SEVERAL_PAGES:
        return state.pages > 1;
    case EnabledWhen::ALWAYS:
        break;
    }
    // ALWAYS falls through to enabled.
    return true;
}

std::string CommandLabel(const char* text)
{
    // A null text gives an empty label and an empty shortcut.
    const std::string s = text ? text : "";
    // Without a tab, find gives npos and substr(0, npos) keeps the whole text: "Close" stays
    // "Close", while "Save\tCtrl+S" gives "Save".
    return s.substr(0, s.find('\t'));
}

std::string CommandShortcut(const char* text)
{
    const std::string s = text ? text : "";
    const size_t tab = s.find('\t');
    // "Save\tCtrl+S" gives "Ctrl+S".
    return tab == std::string::npos ? std::string() : s.substr(tab + 1);
}
