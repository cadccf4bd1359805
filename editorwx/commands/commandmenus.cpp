/*
 * Turns entries of the command table into translated menu text and menu items. Each function looks
 * the id up with FindCommand; a missing entry or a null text gives an empty string, and the
 * context variant falls back to the plain text, or to AppendCommand's assertion when the id is
 * unknown.
 */
#include "commands/commandmenus.h"

#include <wx/intl.h>
#include <wx/menu.h>

namespace {

wxString Translated(const char* text)
{
    // A null text field gives an empty string, so nothing is passed to the translation catalogue.
    return text ? wxGetTranslation(wxString::FromUTF8(text)) : wxString();
}

} // namespace

wxString CommandText(int id)
{
    const Command* command = FindCommand(id);
    return command ? Translated(command->text) : wxString();
}

wxString CommandOnText(int id)
{
    const Command* command = FindCommand(id);
    return command ? Translated(command->onText) : wxString();
}

wxMenuItem* AppendCommand(wxMenu* menu, int id)
{
    wxASSERT_MSG(FindCommand(id) && FindCommand(id)->text, "a menu item without a text in the command table");
    return menu->Append(new wxMenuItem(menu, id, CommandText(id)));
}

wxMenuItem* AppendContextCommand(wxMenu* menu, int id)
{
    const Command* command = FindCommand(id);
    if (!command || !command->contextText)
        return AppendCommand(menu, id);
    return menu->Append(new wxMenuItem(menu, id, Translated(command->contextText)));
}
