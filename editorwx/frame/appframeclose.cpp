// AppFrame: closing pages and the window, and the tab menu.
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/wupdlock.h>

#include "commands/commandmenus.h"
#include "context/appcontext.h"
#include "controls/messagebox.h"
#include "editor/edit.h"
#include "folders/dirpane.h"
#include "frame/appframe.h"
#include "page/filepage.h"
#include "prefs/configdata.h"

// Returns false only for an out-of-range index or a cancelled save question; callers such as
// CloseAllPages and CloseAllButThis stop at the first false.
bool AppFrame::DoClosePage(int index)
{
    // An index outside the notebook's pages gives a debug report and false, before any page is
    // touched.
    wxCHECK_MSG(index >= 0 && size_t(index) < m_notebook->GetPageCount(), false, "page index out of range");
    // Only a page for which GetFilePage gives a FilePage is asked about saving; any other page is
    // deleted without a question.
    if (FilePage* page = GetFilePage(index))
        if (!page->QuerySave(true, false))
            return false;
    m_notebook->DeletePage(index);
    // The watched folders are worked out again from the pages that are left, so a folder whose
    // last open document has just gone stops being watched.
    WatchDocumentFolders();
    return true;
}

void AppFrame::DiscardMacroPage(FilePage* page, const wxString& message)
{
    // Called from the page's worker: the page goes after that call.
    CallAfter([this, page, message] {
        // The page is found by comparing pointers with the pages open when the deferred call runs,
        // so a page that has closed in the meantime is never touched and only the message is
        // shown.
        for (size_t i = 0; i < m_notebook->GetPageCount(); ++i) {
            if (GetFilePage(int(i)) != page)
                continue;
            Edit* editor = page->GetEditor();
            // Only an empty, unmodified editor is removed; a page holding any text or edits stays
            // open.
            if (editor && editor->GetLength() == 0 && !editor->IsModified()) {
                m_notebook->DeletePage(i);
                WatchDocumentFolders();
            }
            break;
        }
        // The message is shown whether or not the page was found or removed.
        ShowMessageBox(message, _("Macro"), wxOK | wxICON_EXCLAMATION, this);
    });
}

void AppFrame::CloseAllPages()
{
    {
        // The notebook stays frozen for the whole loop, and the locker's scope ends before
        // m_mgr.Update so the layout is refreshed once, on the final set of pages.
        wxWindowUpdateLocker freeze(m_notebook);
        // Index 0 is closed each time because every deletion moves the rest down; a refused save
        // question stops the loop and leaves that page and all after it open.
        while (m_notebook->GetPageCount() > 0)
            if (!DoClosePage(0))
                break;
    }
    m_mgr.Update();
}

void AppFrame::CloseAllButThis()
{
    {
        wxWindowUpdateLocker freeze(m_notebook);
        // Example: with five pages and index 2 selected, the first loop closes index 0 twice,
        // which moves the kept page to index 0; the second loop then closes pages from the end
        // until only that page remains.
        const int current = m_notebook->GetSelection();
        bool refused = false;
        for (int i = 0; i < current && !refused; ++i)
            refused = !DoClosePage(0);
        // Closing from the last index down never shifts the kept page away from index 0.
        while (!refused && m_notebook->GetPageCount() >= 2)
            refused = !DoClosePage(int(m_notebook->GetPageCount()) - 1);
    }
    m_mgr.Update();
}

bool AppFrame::CanCloseAllPages()
{
    // Only editors with unsaved, writable changes are asked; each one is selected first so the
    // question is seen over its own document, and the first cancel returns false without asking
    // the rest.
    for (size_t i = 0; i < m_notebook->GetPageCount(); ++i) {
        FilePage* page = GetFilePage(int(i));
        if (!page || !page->GetEditor() || !page->GetEditor()->IsModifiedWritable())
            continue;
        m_notebook->SetSelection(i);
        if (!page->QuerySave(true, false))
            return false;
    }
    return true;
}

void AppFrame::OnCloseCommand(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case ID_MENU_CLOSE:
        // With no page selected nothing is closed, but the layout is still updated.
        if (m_notebook->GetSelection() != wxNOT_FOUND)
            DoClosePage(m_notebook->GetSelection());
        m_mgr.Update();
        break;
    case ID_MENU_CLOSE_ALL:
        CloseAllPages();
        break;
    case ID_MENU_CLOSE_ALL_BUT_THIS:
        CloseAllButThis();
        break;
    }
}

// A tab's close button (or a middle click): the notebook deletes the page
// unless the save question was cancelled.
void AppFrame::OnPageClose(wxAuiNotebookEvent& event)
{
    // The notebook deletes the page itself when the event is not vetoed, so this handler never
    // calls DoClosePage.
    FilePage* page = GetFilePage(event.GetSelection());
    if (page && !page->QuerySave(true, false))
        event.Veto();
}

wxMenu* AppFrame::CreateTabMenu(int index)
{
    // The caller owns the returned menu; OnTabMenu frees it through a unique_ptr.
    wxMenu* menu = new wxMenu;
    FilePage* page = GetFilePage(index);
    Edit* editor = page ? page->GetEditor() : nullptr;
    // The Save item appears only for unsaved, writable changes, and its label names just the
    // file's name and extension.
    if (editor && editor->IsModifiedWritable())
        menu->Append(wxID_SAVE, wxString::Format(_("Save %s"), wxFileName(editor->GetFileName()).GetFullName()));
    for (int id : {ID_MENU_CLOSE, ID_MENU_CLOSE_ALL, ID_MENU_CLOSE_ALL_BUT_THIS})
        AppendCommand(menu, id)->Enable(IsCommandEnabled(*FindCommand(id), GetCommandState()));
    if (page)
        AppendCommand(menu, ID_MENU_ADD_PATH_TO_PANE);
    menu->AppendSeparator();
    for (int id : {ID_CMD_NEW_GCODE, ID_CMD_NEW_GCMC, ID_CMD_OPEN_FILE})
        AppendContextCommand(menu, id);
    return menu;
}

void AppFrame::OnTabMenu(wxAuiNotebookEvent& event)
{
    const int index = event.GetSelection();
    // A negative index, when no tab was hit, shows no menu.
    if (index < 0)
        return;
    m_notebook->SetSelection(index);
    std::unique_ptr<wxMenu> menu(CreateTabMenu(index));
    // PopupMenu returns only once the menu is dismissed, so the unique_ptr frees the menu after
    // its command has been chosen.
    PopupMenu(menu.get(), ScreenToClient(wxGetMousePosition()));
}

void AppFrame::OnAddFilePathToPane(wxCommandEvent&)
{
    FilePage* page = GetCurrentFilePage();
    if (page && page->GetEditor())
        AddFolderToPane(wxFileName(page->GetEditor()->GetFileName()).GetPath());
}

void AppFrame::OnCloseWindow(wxCloseEvent& event)
{
    // Any cancelled save question keeps every page and the window open.
    if (!CanCloseAllPages()) {
        // "Quit" asks with a close that cannot be vetoed: the frame just
        // stays.
        if (event.CanVeto())
            event.Veto();
        return;
    }
    // The folders pane is saved to the config before the window goes, by the same steps
    // RequestRestart takes.
    if (m_dirPane)
        if (ConfigData* config = m_context.Config())
            m_dirPane->Save(*config);
    StoreWindowGeometry();
    Destroy();
}
