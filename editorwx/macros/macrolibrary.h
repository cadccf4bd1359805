// The main frame's macro library: the macros read from the macros folder,
// the "&Insert" menu that lists them, and its commands. The library is read
// when the frame is made and again after the folder changes on disk.
#pragma once

#include <vector>

#include "commands/commandids.h"
#include "macros/macro.h"

class DocumentHost;
class wxMenu;

// Fills menu: one item per macro (at most kMaxMacroMenuItems), labelled with
// its name, then a separator and "All macroses...", which lists them all.
void BuildMacrosMenu(wxMenu* menu, const std::vector<Macro>& macros);

class MacroLibrary {
public:
    // Binds the menu's commands to the frame.
    explicit MacroLibrary(DocumentHost& frame);

    // Reads the library again; a failure is shown ("Close abort") and what
    // was read before it is kept. The menu follows.
    void Load();
    // The same a moment later, once for the several events that one change
    // on disk brings. While a macro's dialog is open (its own event loop may
    // deliver the change) the macros stay as they are until it is done.
    void ReloadSoon();

    // The "&Insert" menu, filled; the frame's menu bar owns it.
    wxMenu* CreateMenu();
    wxMenu* GetMenu() const { return m_menu; }
    std::vector<Macro>& Macros() { return m_macros; }

private:
    void RebuildMenu();
    // Runs macro index, or the one chosen in the list when index is -1;
    // then a reload that came meanwhile.
    void Run(int index);

    DocumentHost& m_frame;
    std::vector<Macro> m_macros;
    wxMenu* m_menu = nullptr;
    bool m_reloadPending = false;
    bool m_running = false;
};
