/*
 * Keeps the library's macros and its menu in step, and runs a macro from a menu command. Menu
 * items carry ids from ID_MENU_MACRO_FIRST on, so an item's id minus that base is its index in
 * m_macros. The "All macroses" command runs with -1, which asks through the list dialog. Load
 * reads the folder and rebuilds the menu, and ReloadSoon defers that to the event loop. Run holds
 * any reload until its dialogs are closed, because they keep references into m_macros.
 */
#include "macros/macrolibrary.h"

#include <wx/intl.h>
#include <wx/menu.h>

#include "commands/commandmenus.h"
#include "context/appcontext.h"
#include "controls/messagebox.h"
#include "macros/macroloader.h"
#include "macros/macrosesdlg.h"
#include "macros/runmacro.h"
#include "page/documenthost.h"
#include "prefs/apppaths.h"

void BuildMacrosMenu(wxMenu* menu, const std::vector<Macro>& macros)
{
    // Index and id stay paired: item i gets ID_MENU_MACRO_FIRST + i. Macros past
    // kMaxMacroMenuItems are reached only through the list dialog.
    for (size_t i = 0; i < macros.size() && i < size_t(kMaxMacroMenuItems); ++i)
        menu->Append(ID_MENU_MACRO_FIRST + int(i), macros[i].name);
    menu->AppendSeparator();
    AppendCommand(menu, ID_MENU_ALL_MACROS);
}

MacroLibrary::MacroLibrary(DocumentHost& frame) : m_frame(frame)
{
    // One handler serves the whole id range; for example, the third item's id is
    // ID_MENU_MACRO_FIRST + 2, and it runs index 2.
    frame.HostWindow()->Bind(
        wxEVT_MENU, [this](wxCommandEvent& event) { Run(event.GetId() - ID_MENU_MACRO_FIRST); }, ID_MENU_MACRO_FIRST,
        ID_MENU_MACRO_LAST);
    frame.HostWindow()->Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { Run(-1); }, ID_MENU_ALL_MACROS);
}

// The dialogs hold on to the macros: a reload must wait until they are
// closed.
void MacroLibrary::Run(int index)
{
    // A second run while one is in progress is dropped, since the dialogs' modal loops can deliver
    // another menu command.
    if (m_running)
        return;
    m_running = true;
    if (index < 0)
        index = ChooseMacro(m_macros, m_frame.Context().Paths(), m_frame.HostWindow());
    if (index >= 0)
        RunMacro(m_frame, m_macros, index);
    m_running = false;
    // A reload asked for during the run is done now, when no dialog holds the macros any more.
    if (m_reloadPending) {
        m_reloadPending = false;
        Load();
    }
}

void MacroLibrary::Load()
{
    const AppPaths* paths = m_frame.Context().Paths();
    // Without data paths there is no folder to read, so the library is emptied and the menu keeps
    // only its fixed command.
    if (paths) {
        const MacroLoadResult result = LoadMacros(paths->GetMacrosPath(), paths->GetLanguageCode(), m_macros);
        if (!result.ok)
            ShowMessageBox(result.failure, wxGETTEXT_IN_CONTEXT("macros", "Close abort"), wxOK | wxICON_ERROR,
                           m_frame.HostWindow());
    } else {
        m_macros.clear();
    }
    RebuildMenu();
}

void MacroLibrary::ReloadSoon()
{
    if (m_reloadPending)
        return;
    m_reloadPending = true;
    m_frame.HostWindow()->CallAfter([this] {
        if (m_running || !m_reloadPending)
            return; // the run's end reloads, or has done so
        // The flag is cleared before Load, so a change arriving during the load schedules a fresh
        // reload.
        m_reloadPending = false;
        Load();
    });
}

wxMenu* MacroLibrary::CreateMenu()
{
    m_menu = new wxMenu;
    BuildMacrosMenu(m_menu, m_macros);
    return m_menu;
}

void MacroLibrary::RebuildMenu()
{
    // Before CreateMenu there is no menu to rebuild; CreateMenu fills it when it is made.
    if (!m_menu)
        return;
    // Items are removed from the front until the menu is empty, then built again into the same
    // wxMenu, which the menu bar keeps.
    while (m_menu->GetMenuItemCount() > 0)
        m_menu->Destroy(m_menu->FindItemByPosition(0));
    BuildMacrosMenu(m_menu, m_macros);
}
