// Edit: the find and replace dialogs and the searches behind them.
#include "editor/edit.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/log.h>
#include <wx/textctrl.h>

#include "context/appcontext.h"
#include "prefs/configdata.h"

namespace {

// The find flags whole word (2) and match case (4) are the editing
// component's own search flags; the down flag (1) means nothing there.
int SearchFlags(int findFlags)
{
    return findFlags & (wxSTC_FIND_WHOLEWORD | wxSTC_FIND_MATCHCASE);
}

// Positions in the document count bytes of its UTF-8 text.
int ByteLength(const wxString& text)
{
    return static_cast<int>(text.utf8_str().length());
}

} // namespace

void Edit::ToggleFindDialog(bool replace)
{
    if (m_findDialog) {
        m_findDialog->Destroy();
        m_findDialog = nullptr;
        return;
    }
    // Both offer every flag: a whole-word flag set in one must be visible
    // and changeable in the other, since both search with the same flags.
    if (replace)
        m_findDialog = new wxFindReplaceDialog(this, &m_findData, _("Find and replace"), wxFR_REPLACEDIALOG);
    else
        m_findDialog = new wxFindReplaceDialog(this, &m_findData, _("Find"), 0);
    // The dialog may take the frame as its parent, where its events would
    // end up: the editor listens to the dialog itself.
    m_findDialog->Bind(wxEVT_FIND, &Edit::OnFindDialog, this);
    m_findDialog->Bind(wxEVT_FIND_NEXT, &Edit::OnFindDialog, this);
    m_findDialog->Bind(wxEVT_FIND_REPLACE, &Edit::OnFindDialog, this);
    m_findDialog->Bind(wxEVT_FIND_REPLACE_ALL, &Edit::OnFindDialog, this);
    m_findDialog->Bind(wxEVT_FIND_CLOSE, &Edit::OnFindDialog, this);
    // Enter in a text field of the dialog finds the next match, as the
    // dialog's "Find" button does.
    m_findDialog->Bind(wxEVT_CHAR_HOOK, [dialog = m_findDialog](wxKeyEvent& event) {
        const int key = event.GetKeyCode();
        auto* button = dynamic_cast<wxButton*>(dialog->FindWindow(wxID_FIND));
        if ((key != WXK_RETURN && key != WXK_NUMPAD_ENTER) || event.HasAnyModifiers() || !button ||
            !dynamic_cast<wxTextCtrl*>(wxWindow::FindFocus())) {
            event.Skip();
            return;
        }
        wxCommandEvent click(wxEVT_BUTTON, wxID_FIND);
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
    });
    m_findDialog->Show();
}

void Edit::StoreFindSettings()
{
    if (ConfigData* config = m_context.Config()) {
        FindSettings& settings = config->GetFindSettings();
        settings.flags = m_findData.GetFlags();
        settings.findText = m_findData.GetFindString();
        settings.replaceText = m_findData.GetReplaceString();
    }
}

void Edit::OnFindDialog(wxFindDialogEvent& event)
{
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_FIND || type == wxEVT_FIND_NEXT) {
        m_findData.SetFlags(event.GetFlags());
        m_findData.SetFindString(event.GetFindString());
        StoreFindSettings();
        DoFind(event.GetFlags(), event.GetFindString());
    } else if (type == wxEVT_FIND_REPLACE || type == wxEVT_FIND_REPLACE_ALL) {
        m_findData.SetFlags(event.GetFlags());
        m_findData.SetFindString(event.GetFindString());
        m_findData.SetReplaceString(event.GetReplaceString());
        StoreFindSettings();
        DoReplace(type, event.GetFlags(), event.GetFindString(), event.GetReplaceString());
    } else if (type == wxEVT_FIND_CLOSE) {
        if (m_findDialog) {
            m_findDialog->Destroy();
            m_findDialog = nullptr;
        }
    } else {
        wxLogError(_("Unknown find dialog event!"));
    }
}

void Edit::DoFind(int flags, const wxString& text)
{
    if (text.empty())
        return;
    const bool down = (flags & wxFR_DOWN) != 0;
    int start = GetCurrentPos();
    // Upwards the search starts before a match that was just selected.
    if (!down)
        start = std::max(0, start - ByteLength(text));
    const auto search = [&](int from) {
        SetEmptySelection(from);
        SearchAnchor();
        return down ? SearchNext(SearchFlags(flags), text) : SearchPrev(SearchFlags(flags), text);
    };
    int found = search(start);
    if (found < 0) {
        // Round the end of the document to its other end.
        found = search(down ? 0 : GetLength());
        if (found < 0) {
            SetEmptySelection(start);
            ShowMessage(wxString::Format(_("\"%s\" Not found"), text), _("Find results"), wxOK | wxICON_INFORMATION);
            return;
        }
        m_notice = down ? _("Passed the end of the file, continued from the top")
                        : _("Passed the top of the file, continued from the end");
    }
    // The match with the caret at its end, whichever way the search went.
    SetSelection(found, GetSelectionEnd());
    EnsureCaretVisible();
}

void Edit::DoReplace(wxEventType type, int flags, const wxString& find, const wxString& replace)
{
    if (find.empty())
        return;
    const int searchFlags = SearchFlags(flags);
    const int replaceLength = ByteLength(replace);
    bool replaced = false;

    if (type == wxEVT_FIND_REPLACE_ALL) {
        // Each search starts after the last replacement, so a replacement
        // that holds the find text is never searched again: the loop ends.
        BeginUndoAction();
        int from = 0;
        for (;;) {
            int matchEnd = 0;
            const int found = FindText(from, GetLength(), find, searchFlags, &matchEnd);
            if (found < 0)
                break;
            SetTargetRange(found, matchEnd);
            ReplaceTarget(replace);
            from = found + replaceLength;
            replaced = true;
        }
        EndUndoAction();
        if (replaced)
            SetEmptySelection(0);
    } else {
        // A selected match (the caret at its end) is the one replaced.
        int from = GetCurrentPos();
        if (from == GetSelectionEnd())
            from -= ByteLength(find);
        SetEmptySelection(std::max(from, 0));
        SearchAnchor();
        const int found = SearchNext(searchFlags, find);
        if (found >= 0) {
            SetTargetRange(found, GetSelectionEnd());
            ReplaceTarget(replace);
            SetSelection(found, found + replaceLength);
            // The next match after the replacement, not one inside it.
            int matchEnd = 0;
            const int next = FindText(found + replaceLength, GetLength(), find, searchFlags, &matchEnd);
            if (next >= 0) {
                SetSelection(next, matchEnd);
                EnsureCaretVisible();
            }
            replaced = true;
        }
    }
    if (!replaced)
        ShowMessage(wxString::Format(_("\"%s\" Not found"), find), _("Find results"), wxOK | wxICON_INFORMATION);
}

void Edit::TakeStoredFindSettings()
{
    if (ConfigData* config = m_context.Config()) {
        const FindSettings& settings = config->GetFindSettings();
        m_findData.SetFlags(settings.flags);
        m_findData.SetFindString(settings.findText);
        m_findData.SetReplaceString(settings.replaceText);
    }
}

void Edit::FindNext()
{
    TakeStoredFindSettings();
    if (m_findData.GetFindString().empty()) {
        if (!m_findDialog)
            ToggleFindDialog(false);
        return;
    }
    DoFind(m_findData.GetFlags(), m_findData.GetFindString());
}

void Edit::ReplaceAgain()
{
    TakeStoredFindSettings();
    if (m_findData.GetFindString().empty()) {
        if (!m_findDialog)
            ToggleFindDialog(true);
        return;
    }
    DoReplace(wxEVT_FIND_REPLACE, m_findData.GetFlags(), m_findData.GetFindString(), m_findData.GetReplaceString());
}
