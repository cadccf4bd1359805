#include "transform/mathexpressiondlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "transform/domathexpression.h"
#include "transform/mathsettingsstore.h"
#include "types.h"

namespace {

const int kSlots[3] = {Interpreter::PARAM_X, Interpreter::PARAM_Y, Interpreter::PARAM_Z};
const char* const kLabels[3] = {"X=", "Y=", "Z="};

} // namespace

MathExpressionDlg::MathExpressionDlg(DoMathExpression& math, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, _("G-Code expression calculator"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE, "mathExpressionDlg"),
      m_math(math)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* rows = new wxFlexGridSizer(2, 5, 8);
    rows->AddGrowableCol(1);
    const auto& expressions = math.GetExpressions();
    for (int i = 0; i < 3; ++i) {
        rows->Add(new wxStaticText(this, wxID_ANY, kLabels[i]), 0, wxALIGN_CENTER_VERTICAL);
        const auto found = expressions.find(kSlots[i]);
        const wxString text = found == expressions.end() ? wxString() : wxString::FromUTF8(found->second);
        m_fields[i] = new wxTextCtrl(this, wxID_ANY, text, wxDefaultPosition, wxSize(320, -1), 0, wxDefaultValidator,
                                     wxString(kLabels[i][0]));
        rows->Add(m_fields[i], 1, wxEXPAND);
    }
    column->Add(rows, 1, wxEXPAND | wxALL, 10);
    column->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(column);
    CentreOnParent();
    Bind(wxEVT_BUTTON, &MathExpressionDlg::OnOk, this, wxID_OK);
}

void MathExpressionDlg::OnOk(wxCommandEvent&)
{
    m_math.ClearExpressions();
    for (int i = 0; i < 3; ++i) {
        wxString text = m_fields[i]->GetValue();
        if (!text.Trim(true).Trim(false).empty())
            m_math.SetExpression(kSlots[i], text.utf8_string());
    }
    SaveMathSettings(m_math);
    EndModal(wxID_OK);
}
