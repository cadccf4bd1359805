// The command table: one entry per id, one command per shortcut, menus
// that name only its commands, and the enabling rules.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "commands/commandids.h"
#include "commands/commandtable.h"
#include "commands/menulayout.h"

// Each command owns the ids from its id to its last. Every id must belong to exactly one command,
// and FindCommand must return that command for any id in the range. For example, the sixth macro
// id resolves to the macro list's first id. Ids in no command's range, such as wxID_NEW, give
// nullptr.
TEST(CommandTable, EachIdBelongsToOneCommand)
{
    // Used only to name the earlier owner when an id is claimed twice.
    std::map<int, int> owner; // id -> first id of its command
    for (const Command& command : CommandTable()) {
        ASSERT_LE(command.id, command.last);
        for (int id = command.id; id <= command.last; ++id) {
            EXPECT_TRUE(owner.emplace(id, command.id).second)
                << id << " belongs to " << owner[id] << " and " << command.id;
            EXPECT_EQ(FindCommand(id), &command) << id;
        }
    }
    EXPECT_EQ(FindCommand(ID_MENU_MACRO_FIRST + 5)->id, ID_MENU_MACRO_FIRST);
    EXPECT_NE(FindCommand(ID_MENU_THEME_LAST + 1)->id, ID_MENU_THEME_FIRST);
    EXPECT_EQ(FindCommand(wxID_NEW), nullptr);
    EXPECT_EQ(FindCommand(wxID_SEPARATOR), nullptr);
}

// The shortcut is the part of a text after a tab. An item's alternate on-text must keep the same
// shortcut under a different label, and a context-menu text must have none. Each shortcut may run
// one command only.
TEST(CommandTable, EachShortcutRunsOneCommand)
{
    std::map<std::string, int> owner;
    size_t shortcuts = 0;
    for (const Command& command : CommandTable()) {
        const std::string shortcut = CommandShortcut(command.text);
        if (command.onText) {
            // The other text of the same item keeps its shortcut.
            EXPECT_EQ(CommandShortcut(command.onText), shortcut) << command.id;
            EXPECT_NE(CommandLabel(command.onText), CommandLabel(command.text)) << command.id;
        }
        // A context menu shows no shortcut.
        EXPECT_EQ(CommandShortcut(command.contextText), "") << command.id;
        if (shortcut.empty())
            continue;
        ++shortcuts;
        EXPECT_FALSE(CommandLabel(command.text).empty()) << command.id;
        EXPECT_EQ(shortcut.find('\t'), std::string::npos) << command.id;
        EXPECT_TRUE(owner.emplace(shortcut, command.id).second)
            << shortcut << " runs " << owner[shortcut] << " and " << command.id;
    }
    // Pins the number of shortcuts, so any command that gains or loses one must update this count.
    EXPECT_EQ(shortcuts, 24u);
    EXPECT_EQ(CommandLabel("Save as...\tCtrl+Shift+S"), "Save as...");
    EXPECT_EQ(CommandShortcut("Save as...\tCtrl+Shift+S"), "Ctrl+Shift+S");
    EXPECT_EQ(CommandLabel("Close"), "Close");
    EXPECT_EQ(CommandShortcut("Close"), "");
    // A null text gives an empty label.
    EXPECT_EQ(CommandLabel(nullptr), "");
}

// What a menu shows comes from the table: every item is a command with a
// text (a list has its items' texts at run time), in one menu only.
TEST(CommandTable, MenuBarNamesOnlyCommandsOfTheTable)
{
    std::set<int> shown;
    // An item must be a command's first id and have a text, or else be a list of several ids. It
    // must not target the folders pane, and no id may appear in two menus, submenus included.
    auto check = [&](const std::vector<int>& items) {
        for (int id : items) {
            if (id == wxID_SEPARATOR)
                continue;
            const Command* command = FindCommand(id);
            ASSERT_NE(command, nullptr) << id;
            EXPECT_EQ(command->id, id) << "a list is named by its first id";
            EXPECT_TRUE(command->text || command->last > command->id) << id;
            EXPECT_NE(command->target, CommandTarget::FOLDERS_PANE) << id;
            EXPECT_TRUE(shown.insert(id).second) << id << " is in two menus";
        }
    };
    ASSERT_EQ(MenuBarDescription().size(), 6u);
    for (const MenuDescription& menu : MenuBarDescription()) {
        EXPECT_NE(menu.title, nullptr);
        check(menu.items);
        for (int id : menu.items)
            if (const Command* command = FindCommand(id); command && command->target == CommandTarget::SUBMENU)
                check(SubmenuItems(id));
    }
    EXPECT_EQ(SubmenuItems(ID_EDIT_CHANGE_CASE), (std::vector<int>{ID_EDIT_UPPER_CASE, ID_EDIT_LOWER_CASE}));
    // The recent-files list has no fixed items; its entries are filled in at run time.
    EXPECT_TRUE(SubmenuItems(ID_MENU_RECENT).empty());
    // Every editor command with a text is in the menu bar, so its
    // shortcut works.
    for (const Command& command : CommandTable()) {
        // An editor command with a text must be shown somewhere in the menu bar.
        if (command.target == CommandTarget::EDITOR && command.text) {
            EXPECT_EQ(shown.count(command.id), 1u) << command.id;
        }
    }
}

TEST(CommandTable, EnablingFollowsTheCurrentPage)
{
    // Four page states are checked. none has no pages open. welcome has one page but no file page.
    // text has a file page. gcode is a file page that also holds G-code.
    CommandState none;
    CommandState welcome;
    welcome.pages = 1;
    CommandState text;
    text.filePage = true;
    text.pages = 2;
    CommandState gcode = text;
    gcode.gcodePage = true;
    struct Case {
        int id;
        bool none, welcome, text, gcode;
    };
    // Saving and closing the other pages need a file page, transform and expression need a G-code
    // page, and close, undo and new G-code are always enabled.
    const Case cases[] = {
        {wxID_SAVE, false, false, true, true},
        {wxID_SAVEAS, false, false, true, true},
        {ID_MENU_SAVE_ENCODING, false, false, true, true},
        {ID_MENU_ADD_PATH_TO_PANE, false, false, true, true},
        {ID_CMD_TRANSFORM, false, false, false, true},
        {ID_CMD_EXPRESSION, false, false, false, true},
        {ID_MENU_CLOSE_ALL_BUT_THIS, false, false, true, true},
        {ID_MENU_CLOSE, true, true, true, true},
        {wxID_UNDO, true, true, true, true},
        {ID_CMD_NEW_GCODE, true, true, true, true},
    };
    for (const Case& c : cases) {
        const Command* command = FindCommand(c.id);
        ASSERT_NE(command, nullptr) << c.id;
        EXPECT_EQ(IsCommandEnabled(*command, none), c.none) << c.id;
        EXPECT_EQ(IsCommandEnabled(*command, welcome), c.welcome) << c.id;
        EXPECT_EQ(IsCommandEnabled(*command, text), c.text) << c.id;
        EXPECT_EQ(IsCommandEnabled(*command, gcode), c.gcode) << c.id;
    }
}
