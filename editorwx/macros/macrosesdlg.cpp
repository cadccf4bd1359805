/*
 * Builds the list dialog: macro names on the left, and on the right the selected macro's wrapped
 * description above its picture in a fixed square, with OK and Cancel below. Selecting an entry
 * refreshes the right side through Select. OK and a double click both run Accept, which copies the
 * list's selection into m_choice. The dialog keeps a reference to the caller's macros, so they
 * must stay unchanged while it is open. ChooseMacro turns the end code and the choice into an
 * index or -1.
 */
#include "macros/macrosesdlg.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "macros/macropicture.h"

namespace {

// The picture area is a square of this many pixels, and the description wraps at the same width so
// the right column keeps one width.
constexpr int kPictureSize = 512;
constexpr int kDescriptionWidth = kPictureSize;

} // namespace

MacrosesDlg::MacrosesDlg(const std::vector<Macro>& macros, const AppPaths* paths, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, _("Macroses List"), wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE,
               "dialog"),
      m_macros(macros), m_paths(paths)
{
    auto* columns = new wxBoxSizer(wxHORIZONTAL);

    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, _("Select the macros:"));
    wxArrayString names;
    for (const Macro& macro : macros)
        names.Add(macro.name);
    // Row i of the list is macro i, which both Select and Accept rely on.
    m_list = new wxListBox(box->GetStaticBox(), wxID_ANY, wxDefaultPosition, wxSize(220, -1), names, wxLB_SINGLE);
    box->Add(m_list, 1, wxEXPAND | wxALL, 5);
    columns->Add(box, 0, wxEXPAND | wxALL, 10);

    auto* right = new wxBoxSizer(wxVERTICAL);
    m_description = new wxStaticText(this, wxID_ANY, _("Just to define place for this we need vore space "),
                                     wxDefaultPosition, wxSize(kDescriptionWidth, -1));
    m_description->Wrap(kDescriptionWidth);
    right->Add(m_description, 0, wxEXPAND | wxBOTTOM, 10);
    m_picture = new wxStaticBitmap(this, wxID_ANY, wxNullBitmap, wxDefaultPosition, wxSize(kPictureSize, kPictureSize));
    // The minimum size keeps the square reserved even while no bitmap is shown.
    m_picture->SetMinSize(wxSize(kPictureSize, kPictureSize));
    right->Add(m_picture, 0, wxALIGN_CENTER_HORIZONTAL);
    columns->Add(right, 1, wxEXPAND | wxTOP | wxRIGHT | wxBOTTOM, 10);

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(columns, 1, wxEXPAND);
    column->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 10);
    SetSizer(column);

    m_list->Bind(wxEVT_LISTBOX, &MacrosesDlg::OnSelect, this);
    // A double click chooses and ends the dialog at once, as OK would.
    m_list->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) {
        Accept();
        EndModal(wxID_OK);
    });
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent& event) {
            // Skip lets the dialog's own OK handling end it with wxID_OK after the choice has been
            // taken.
            Accept();
            event.Skip();
        },
        wxID_OK);

    // The first macro starts selected so the right side is filled. With no macros the list stays
    // empty, and OK gives -1.
    if (!macros.empty())
        Select(0);
    Fit();
    CentreOnParent();
}

void MacrosesDlg::Select(int index)
{
    // An index outside the list, such as wxNOT_FOUND from an event, changes nothing.
    if (index < 0 || index >= int(m_macros.size()))
        return;
    m_list->SetSelection(index);
    const Macro& macro = m_macros[size_t(index)];
    m_description->SetLabel(macro.desc);
    // The label is wrapped again because the new text replaces the wrapped one.
    m_description->Wrap(kDescriptionWidth);
    // A macro without a loadable picture gets an invalid bitmap, which replaces the previous
    // picture.
    m_picture->SetBitmap(LoadMacroPicture(m_paths, macro));
    // Layout runs again because the description's height changes with its text.
    Layout();
}

void MacrosesDlg::Accept()
{
    m_choice = m_list->GetSelection() == wxNOT_FOUND ? -1 : m_list->GetSelection();
}

void MacrosesDlg::OnSelect(wxCommandEvent& event)
{
    Select(event.GetSelection());
}

int ChooseMacro(const std::vector<Macro>& macros, const AppPaths* paths, wxWindow* parent)
{
    MacrosesDlg dialog(macros, paths, parent);
    // When a hook is set, it gives the end code in place of the modal run. The choice stays -1
    // unless Accept was called.
    const int result = MacrosesDlgHook::Current() ? MacrosesDlgHook::Current()(dialog) : dialog.ShowModal();
    // Cancel or closing the dialog gives -1, whatever is selected.
    return result == wxID_OK ? dialog.GetChoice() : -1;
}
