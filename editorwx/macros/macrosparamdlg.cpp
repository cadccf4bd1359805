/*
 * Builds the parameter form of one macro and checks it on OK. The constructor adds one control per
 * argument, in argument order, to m_fields, with consecutive ids from kFirstFieldId, so field i
 * belongs to argument i; Accept walks both side by side. Accept checks and converts every value
 * before writing any, then stores them in the macro and the two check boxes in MacroChoices. Last,
 * it tests whether the chosen target can take the result. The OK handler lets the dialog end only
 * when Accept agrees.
 */
#include "macros/macrosparamdlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "controls/flatstaticline.h"
#include "controls/messagebox.h"
#include "macros/macrochoices.h"
#include "macros/macropicture.h"
#include "macros/macrorange.h"
#include "macros/macrovalue.h"
#include "prefs/filetypeinfo.h"

namespace {

// The wrap width of the macro's description in the left column.
constexpr int kDescriptionWidth = 320;

// The list entry a "list" argument starts with: the last one whose value is
// the default, else the first.
int InitialListEntry(const MacroArgument& argument)
{
    int chosen = 0;
    // For example, entries with values 5, 10, 5 and default 5 start on entry 2. With no match, or
    // an empty list, the result is 0.
    for (size_t i = 0; i < argument.list.size(); ++i)
        if (argument.list[i].value == argument.defvalue)
            chosen = int(i);
    return chosen;
}

} // namespace

MacrosParamDlg::MacrosParamDlg(Macro& macro, const AppPaths* paths, wxWindow* parent, int documentKind)
    : wxDialog(parent, wxID_ANY, macro.name, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE), m_macro(macro),
      m_documentKind(documentKind)
{
    auto* left = new wxBoxSizer(wxVERTICAL);
    // The description and its separator line appear only when the macro has a description.
    if (!macro.desc.empty()) {
        auto* description = new wxStaticText(this, wxID_ANY, macro.desc);
        description->Wrap(kDescriptionWidth);
        left->Add(description, 0, wxEXPAND | wxBOTTOM, 5);
        left->Add(new FlatStaticLine(this), 0, wxEXPAND | wxBOTTOM, 5);
    }
    left->Add(new wxStaticText(this, wxID_ANY, _("Fill parameters:")), 0, wxBOTTOM, 5);

    // Two columns, label then field. Column 0, the labels, takes any extra width, and the labels
    // align right against their fields.
    auto* grid = new wxFlexGridSizer(2, 10, 10);
    grid->AddGrowableCol(0);
    int id = kFirstFieldId;
    for (const MacroArgument& argument : macro.arguments) {
        auto* label = new wxStaticText(this, wxID_ANY, argument.name);
        grid->Add(label, 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
        // A list argument shows entry names, but Accept yields the entry values.
        if (argument.IsList()) {
            wxArrayString names;
            for (const MacroListEntry& entry : argument.list)
                names.Add(entry.name);
            auto* choice = new wxChoice(this, id, wxDefaultPosition, wxDefaultSize, names);
            // An empty choice gets no selection; Accept then falls back to the argument's default.
            if (!names.empty())
                choice->SetSelection(InitialListEntry(argument));
            grid->Add(choice, 0, wxEXPAND);
            m_fields.push_back(choice);
        } else {
            // The default is held as UTF-8 bytes, so it is converted for the field; Accept
            // converts back with utf8_string.
            auto* text = new wxTextCtrl(this, id, wxString::FromUTF8(argument.defvalue));
            // The tooltip goes on both label and field, so hovering over either shows the
            // argument's description.
            if (!argument.desc.empty()) {
                label->SetToolTip(argument.desc);
                text->SetToolTip(argument.desc);
            }
            grid->Add(text, 0, wxEXPAND);
            m_fields.push_back(text);
        }
        // Ids advance for every argument, list or text, so the field ids follow argument order.
        ++id;
    }
    left->Add(grid, 1, wxEXPAND);

    auto* right = new wxBoxSizer(wxVERTICAL);
    const wxBitmap picture = LoadMacroPicture(paths, macro);
    // There is no picture row when the macro has no picture or it fails to load.
    if (picture.IsOk())
        right->Add(new wxStaticBitmap(this, wxID_ANY, picture), 0, wxBOTTOM, 10);
    MacroChoices& choices = MacroChoices::Get();
    m_newWindow = new wxCheckBox(this, kNewWindowId, _("Create new window"));
    // With no current file page (kind 0) the result can only go to a new document, so the box is
    // ticked and locked. Otherwise it starts from the run's last choice.
    m_newWindow->SetValue(choices.newWindow || documentKind == 0);
    m_newWindow->Enable(documentKind != 0);
    right->Add(m_newWindow, 0, wxBOTTOM, 5);
    m_insertGcmc = new wxCheckBox(this, kInsertGcmcId, _("Insert as GCMC"));
    m_insertGcmc->SetValue(choices.insertAsGcmc);
    right->Add(m_insertGcmc, 0);

    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    columns->Add(left, 1, wxEXPAND | wxALL, 10);
    columns->Add(right, 0, wxEXPAND | wxTOP | wxRIGHT | wxBOTTOM, 10);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(columns, 1, wxEXPAND);
    column->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALIGN_RIGHT | wxALL, 10);
    // The dialog is sized to the form first, so CentreOnParent centres its final size.
    SetSizerAndFit(column);
    CentreOnParent();

    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent& event) {
            // Without Skip the default OK handling does not run, so a refused entry keeps the
            // dialog open for a correction.
            if (Accept())
                event.Skip();
        },
        wxID_OK);
}

bool MacrosParamDlg::Accept()
{
    // The values first, so that a wrong one changes nothing.
    std::vector<std::string> values(m_macro.arguments.size());
    for (size_t i = 0; i < m_macro.arguments.size(); ++i) {
        const MacroArgument& argument = m_macro.arguments[i];
        // A wxChoice field means a list argument; every other field is the wxTextCtrl the
        // constructor made for it.
        if (auto* choice = dynamic_cast<wxChoice*>(m_fields[i])) {
            const int selected = choice->GetSelection();
            // A selection in range gives that entry's value. No selection (-1), or one past the
            // list, gives the default.
            values[i] = selected >= 0 && size_t(selected) < argument.list.size() ? argument.list[size_t(selected)].value
                                                                                 : argument.defvalue;
            continue;
        }
        const std::string text = static_cast<wxTextCtrl*>(m_fields[i])->GetValue().utf8_string();
        // CheckScalarArgument writes the accepted value into values[i]. Otherwise it returns the
        // message to show, for example for text that is not a number.
        if (argument.IsScalar()) {
            const wxString problem = CheckScalarArgument(argument, text, values[i]);
            if (!problem.empty()) {
                ShowMessageBox(problem, _("Message"), wxOK | wxICON_EXCLAMATION, this);
                // The focus moves to the field that was refused, so it can be corrected at once.
                m_fields[i]->SetFocus();
                return false;
            }
        } else if (!PlainValue(text, values[i])) {
            // Non-scalar text is refused when PlainValue rejects it, and the message lists the
            // rules a single value must follow.
            ShowMessageBox(wxString::Format(_("\"%s\" must be one value: no \";\", braces, comment or "
                                              "line break, quotes only around a whole text."),
                                            argument.name),
                           _("Message"), wxOK | wxICON_EXCLAMATION, this);
            m_fields[i]->SetFocus();
            return false;
        }
    }
    // Only after every field has passed are the values written. Both value and defvalue are set,
    // so the next opening of this dialog shows them.
    for (size_t i = 0; i < m_macro.arguments.size(); ++i) {
        m_macro.arguments[i].value = values[i];
        m_macro.arguments[i].defvalue = values[i];
    }
    // The check boxes become the run-wide choices that the caller reads after OK.
    MacroChoices& choices = MacroChoices::Get();
    choices.newWindow = m_newWindow->GetValue();
    choices.insertAsGcmc = m_insertGcmc->GetValue();

    // A new window takes either kind of result. Only insertion into the current page is tested
    // against the page's kind.
    if (!choices.newWindow) {
        if (choices.insertAsGcmc && m_documentKind == FILETYPE_GCODE) {
            // The values and choices are already stored here; returning false keeps the dialog
            // open so the target can be changed.
            ShowMessageBox(_("Can not insert GCMC code to G-Code file!"), _("Message"), wxOK, this);
            return false;
        }
        if (!choices.insertAsGcmc && m_documentKind == FILETYPE_GCMC) {
            ShowMessageBox(_("Can not insert G-Code to GCMC file!"), _("Message"), wxOK, this);
            return false;
        }
    }
    return true;
}

bool AskMacroParameters(Macro& macro, const AppPaths* paths, wxWindow* parent, int documentKind)
{
    MacrosParamDlg dialog(macro, paths, parent, documentKind);
    // A hook set by tests answers in place of ShowModal, and its return value is taken as the end
    // code.
    const int result = MacrosParamDlgHook::Current() ? MacrosParamDlgHook::Current()(dialog) : dialog.ShowModal();
    return result == wxID_OK;
}
