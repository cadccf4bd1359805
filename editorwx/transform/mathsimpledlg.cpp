/*
 * Builds the dialog for DoMathSimple: one check box per word letter, five radio buttons for the
 * operation, a value field, and the shared limit and target fields. The constructor copies the
 * object's current letters, operand and operation into the controls. OnOk reads them back and
 * saves the settings, but only when at least one letter is checked. m_letters and m_slots are
 * filled together, so index i of one belongs to index i of the other.
 */
#include "transform/mathsimpledlg.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "controls/messagebox.h"
#include "transform/domathsimple.h"
#include "transform/mathsettingsstore.h"
#include "transform/wordletters.h"

namespace {

// Letters appear in this order, one check box each. Each letter is mapped to its parameter slot
// through WordLetters::SlotOf.
const char kAxisLetters[] = "XYZABCUVW";
const char kParameterLetters[] = "DEFIJKPQRSLHTN";

} // namespace

MathSimpleDlg::MathSimpleDlg(DoMathSimple& math, ConfigData* settings, wxWindow* parent, bool hasSelection)
    : wxDialog(parent, wxID_ANY, _("G-Code transformation"), wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE,
               "mathSimpleDlg"),
      m_math(math), m_settings(settings)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* letters = new wxFlexGridSizer(2, 5, 8);
    const std::vector<int>& chosen = math.GetLetters();
    // Each pair holds a row label and that row's letters, which gives a two-row grid: axes, then
    // parameters.
    for (const auto& group :
         {std::make_pair(_("Axis: "), kAxisLetters), std::make_pair(_("Parameters: "), kParameterLetters)}) {
        letters->Add(new wxStaticText(this, wxID_ANY, group.first), 0, wxALIGN_CENTER_VERTICAL);
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        for (const char* c = group.second; *c; ++c) {
            const wxString letter(*c);
            auto* box =
                new wxCheckBox(this, wxID_ANY, letter, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, letter);
            const int slot = WordLetters::SlotOf(*c);
            // A box starts checked when its slot appears anywhere in the object's letter list.
            box->SetValue(std::find(chosen.begin(), chosen.end(), slot) != chosen.end());
            row->Add(box, 0, wxRIGHT, 6);
            m_letters.push_back(box);
            m_slots.push_back(slot);
        }
        letters->Add(row);
    }
    column->Add(letters, 0, wxALL, 10);

    auto* operation = new wxFlexGridSizer(2, 5, 8);
    m_value = AddNumberRow(this, operation, _("Value: "), "value", math.GetOperand());
    operation->Add(new wxStaticText(this, wxID_ANY, _("Action: ")), 0, wxALIGN_CENTER_VERTICAL);
    auto* actions = new wxBoxSizer(wxHORIZONTAL);
    const char* const labels[] = {"+ ", "- ", "x ", "/ ", "= "};
    for (int i = 0; i < 5; ++i) {
        auto* button = new wxRadioButton(this, wxID_ANY, labels[i], wxDefaultPosition, wxDefaultSize,
                                         i == 0 ? wxRB_GROUP : 0, wxDefaultValidator, wxString::Format("action%d", i));
        // The button whose index equals the stored operation is checked. If the operation lies
        // outside 0 to 4, none is.
        button->SetValue(i == math.GetOperation());
        actions->Add(button, 0, wxRIGHT, 8);
        m_actions.push_back(button);
    }
    operation->Add(actions);
    column->Add(operation, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);

    m_common.Create(this, column, math, hasSelection);
    column->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 10);
    SetSizerAndFit(column);
    CentreOnParent();
    Bind(wxEVT_BUTTON, &MathSimpleDlg::OnOk, this, wxID_OK);
}

void MathSimpleDlg::OnOk(wxCommandEvent&)
{
    std::vector<int> chosen;
    for (size_t i = 0; i < m_letters.size(); ++i)
        if (m_letters[i]->GetValue())
            chosen.push_back(m_slots[i]);
    if (chosen.empty()) {
        ShowMessageBox(_("Please, select at least one parameter"), _("Message"), wxOK | wxCENTRE, this);
        // Although OK was pressed, the dialog ends with Cancel, so the caller gets no
        // transformation and no settings are saved.
        EndModal(wxID_CANCEL);
        return;
    }
    // The slots are gathered in check box order; sorting stores them in ascending slot order
    // instead.
    std::sort(chosen.begin(), chosen.end());
    m_math.SetLetters(chosen);
    double operand = 0.0;
    // A value that does not parse leaves the previous operand in place.
    if (ReadNumber(m_value, operand))
        m_math.SetOperand(operand);
    // The index of the checked button becomes the operation: 0 for "+" through 4 for "=".
    for (size_t i = 0; i < m_actions.size(); ++i)
        if (m_actions[i]->GetValue())
            m_math.SetOperation(int(i));
    m_common.TransferTo(m_math);
    SaveMathSettings(m_settings, m_math);
    EndModal(wxID_OK);
}
