// Menu items made from the command table (core's commands/commandtable.h):
// the translated text of a command and the item that shows it.
#pragma once

#include <wx/string.h>

#include "commands/commandids.h"
#include "commands/commandtable.h"

class wxMenu;
class wxMenuItem;

// The command's menu text, translated: label and, after a tab, shortcut.
// Empty for an id that has no text in the table.
wxString CommandText(int id);
// The text while the command's state is on (see Command::onText).
wxString CommandOnText(int id);
// Appends the command's item with its text.
wxMenuItem* AppendCommand(wxMenu* menu, int id);
// The same with its context menu's text (Command::contextText, else its
// text).
wxMenuItem* AppendContextCommand(wxMenu* menu, int id);
