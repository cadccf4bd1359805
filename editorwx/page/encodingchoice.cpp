/*
 * Turns the offered encodings into their shown names and asks for one, either through the
 * installed EncodingChoiceHook or a modal single-choice dialog. The answered index is then mapped
 * back to the encoding at that position.
 */
#include "page/encodingchoice.h"

#include <vector>

#include <wx/choicdlg.h>
#include <wx/intl.h>

bool AskEncoding(wxWindow* parent, const wxString& caption, const FileEncoding& current, FileEncoding& chosen)
{
    const std::vector<FileEncoding> encodings = OfferedEncodings();
    wxArrayString choices;
    int preselected = 0;
    for (size_t i = 0; i < encodings.size(); ++i) {
        choices.Add(wxString::FromUTF8(EncodingShownName(encodings[i])));
        // When current is not among the offered encodings, the dialog preselects the first entry,
        // index 0.
        if (encodings[i] == current)
            preselected = int(i);
    }

    int index = -1;
    if (EncodingChoiceHook::Current()) {
        index = EncodingChoiceHook::Current()(caption, choices);
    } else {
        wxSingleChoiceDialog dialog(parent, _("Encoding:"), caption, choices);
        dialog.SetSelection(preselected);
        // Wide enough for the whole title beside the window manager's
        // buttons (the list alone is narrow).
        const int titleWidth = dialog.GetTextExtent(caption).x + 160;
        if (dialog.GetSize().x < titleWidth)
            dialog.SetSize(titleWidth, -1);
        if (dialog.ShowModal() == wxID_OK)
            index = dialog.GetSelection();
    }
    // Cancel gives -1, and an index a hook returns beyond the list also counts as a cancel.
    if (index < 0 || size_t(index) >= encodings.size())
        return false;
    chosen = encodings[size_t(index)];
    return true;
}
