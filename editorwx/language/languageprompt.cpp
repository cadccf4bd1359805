#include "language/languageprompt.h"

#include <wx/choicdlg.h>
#include <wx/intl.h>
#include <wx/listbox.h>

namespace LanguagePrompt {

const std::vector<LanguageRow>& Rows()
{
    static const std::vector<LanguageRow> rows = {
        {"English", wxLANGUAGE_DEFAULT},
        {"Russian", wxLANGUAGE_RUSSIAN},
    };
    return rows;
}

long Ask(wxWindow* parent)
{
    wxArrayString choices;
    for (const LanguageRow& row : Rows())
        choices.Add(row.shown);
    const wxString message = _("Select language:");
    const wxString caption = _("Languages");

    int index = -1;
    if (Hook::Current()) {
        index = Hook::Current()(message, caption, choices);
    } else {
        wxSingleChoiceDialog dialog(parent, message, caption, choices);
        // The list gets room for its rows before it is first shown: laid out
        // smaller than its scroll bar, GTK complains on the terminal.
        for (wxWindow* child : dialog.GetChildren())
            if (auto* list = dynamic_cast<wxListBox*>(child))
                list->SetMinSize(wxSize(list->FromDIP(200), list->FromDIP(100)));
        dialog.Fit();
        dialog.SetSelection(0);
        dialog.Centre(wxBOTH);
        if (dialog.ShowModal() == wxID_OK)
            index = dialog.GetSelection();
    }
    if (index < 0 || index >= int(Rows().size()))
        return kCancelled;
    return Rows()[index].language;
}

} // namespace LanguagePrompt
