// What each command of commandids.h is: its menu text (label and
// shortcut), where it goes, and when it can run. The window layer builds
// the menus and binds the commands from this table alone; menulayout.h
// says which menu shows which command.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Who runs a command.
enum class CommandTarget {
    FRAME,        // the main frame's own handler
    EDITOR,       // passed unchanged to the editor of the current page
    FOLDERS_PANE, // passed unchanged to the folders pane
    MACROS,       // the frame's macro library
    SUBMENU,      // no command: the item opens a submenu
};

// When a command can run; its menu item is disabled otherwise.
enum class EnabledWhen {
    ALWAYS,
    FILE_PAGE,     // the current page is a document (not the welcome page)
    GCODE_PAGE,    // ... a G-code document
    SEVERAL_PAGES, // more than one page is open
};

// When a command's item is in the menu bar at all.
enum class ShownWhen {
    ALWAYS,
    WEB_SITE, // a web site is set: no link leads nowhere
};

// What the enabling depends on, as the frame sees it now.
struct CommandState {
    bool filePage = false;
    bool gcodePage = false;
    size_t pages = 0;
};

struct Command {
    int id;
    // A list of like commands numbered id..last (one per recent file, theme
    // or macro), labelled at run time; last == id for a single command.
    int last;
    // The menu text before translation: the label, then after a tab the
    // shortcut (translations keep it). Null for a command that no menu of
    // the frame shows under a text of its own.
    const char* text;
    // The text while the command's state is on (the folders pane shown),
    // or null.
    const char* onText;
    // The text in a context menu (a tab's), where it differs from text;
    // null otherwise.
    const char* contextText;
    // Help shown for the item, or null.
    const char* help;
    CommandTarget target;
    EnabledWhen enabledWhen;
    ShownWhen shownWhen;
    // A check item (the themes).
    bool check;
};

// Every command, each id once.
const std::vector<Command>& CommandTable();
// The command that id belongs to (a list's member included), or null.
const Command* FindCommand(int id);
bool IsCommandEnabled(const Command& command, const CommandState& state);

// The parts of a menu text: the label before the tab, the shortcut after
// it (empty without one).
std::string CommandLabel(const char* text);
std::string CommandShortcut(const char* text);
