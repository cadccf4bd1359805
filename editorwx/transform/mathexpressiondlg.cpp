/*
 * Lets the user edit the X, Y and Z expressions of a DoMathExpression. The constructor fills one
 * text field per interpreter slot from the object's current expressions. OnOk checks each field by
 * compiling it with ExpressionEvaluator and stops at the first one that throws. Only when all
 * fields pass does it replace the object's expressions and save the settings. CheckField reports
 * the error under the fields and turns the evaluator's byte position into a character selection in
 * the field.
 */
#include "transform/mathexpressiondlg.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "interpreter/types.h"
#include "transform/domathexpression.h"
#include "transform/expressionerror.h"
#include "transform/expressionevaluator.h"
#include "transform/mathsettingsstore.h"

namespace {

// The two arrays run parallel to m_fields: index 0 pairs PARAM_X with "X=", 1 is Y and 2 is Z.
const int kSlots[3] = {Interpreter::PARAM_X, Interpreter::PARAM_Y, Interpreter::PARAM_Z};
const char* const kLabels[3] = {"X=", "Y=", "Z="};

} // namespace

MathExpressionDlg::MathExpressionDlg(DoMathExpression& math, ConfigData* settings, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, _("G-Code expression calculator"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE, "mathExpressionDlg"),
      m_math(math), m_settings(settings)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* rows = new wxFlexGridSizer(2, 5, 8);
    rows->AddGrowableCol(1);
    const auto& expressions = math.GetExpressions();
    for (int i = 0; i < 3; ++i) {
        rows->Add(new wxStaticText(this, wxID_ANY, kLabels[i]), 0, wxALIGN_CENTER_VERTICAL);
        const auto found = expressions.find(kSlots[i]);
        // A slot that has no expression starts as an empty field.
        const wxString text = found == expressions.end() ? wxString() : wxString::FromUTF8(found->second);
        m_fields[i] = new wxTextCtrl(this, wxID_ANY, text, wxDefaultPosition, wxSize(320, -1), 0, wxDefaultValidator,
                                     wxString(kLabels[i][0]));
        rows->Add(m_fields[i], 1, wxEXPAND);
    }
    column->Add(rows, 1, wxEXPAND | wxALL, 10);
    m_error = new wxStaticText(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0, "error");
    m_error->SetForegroundColour(*wxRED);
    m_error->Hide();
    column->Add(m_error, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    column->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(column);
    CentreOnParent();
    Bind(wxEVT_BUTTON, &MathExpressionDlg::OnOk, this, wxID_OK);
}

bool MathExpressionDlg::CheckField(int index)
{
    wxTextCtrl* field = m_fields[index];
    const wxString value = field->GetValue();
    wxString text = value;
    text.Trim(false);
    // Leading blanks are counted before the text is trimmed. The error position refers to the
    // trimmed text, so the selection must be shifted back by this many characters.
    const long leading = long(value.length() - text.length());
    text.Trim(true);
    if (text.empty())
        return true;
    try {
        // Constructing the evaluator compiles the text. The object is not used; only whether it
        // throws matters.
        ExpressionEvaluator evaluator(text.utf8_string());
        return true;
    } catch (const ExpressionError& error) {
        m_error->SetLabel(wxString::Format(_("Error %s pos: %d"), wxString::FromUTF8(error.what()), error.Position()));
        m_error->Show();
        Layout();
        // The error label was hidden until now, so the sizer refits the dialog to make room for
        // it.
        GetSizer()->SetSizeHints(this);
        // The position counts bytes of the UTF-8 text; the field counts
        // characters.
        const std::string utf8 = text.utf8_string();
        const size_t bytes = size_t(std::max(0, error.Position()));
        // Example: the field holds "  é+*", so leading is 2 and the text is "é+*". An error at
        // byte 3 covers "é+" (2 bytes plus 1), which is 2 characters, so at = 2 + 2 = 4. That
        // selects the '*'.
        const long at = leading + long(wxString::FromUTF8(utf8.substr(0, std::min(bytes, utf8.size()))).length());
        // end is capped at the end of the trimmed text. A position at or past the end therefore
        // gives an empty selection there, instead of reaching into trailing blanks.
        const long end = std::min(at + 1, leading + long(text.length()));
        field->SetFocus();
        field->SetSelection(std::min(at, end), end);
        return false;
    }
}

void MathExpressionDlg::OnOk(wxCommandEvent&)
{
    for (int i = 0; i < 3; ++i)
        if (!CheckField(i))
            return;
    // Every field passed CheckField before this point. The object is rebuilt from scratch here,
    // and is left unchanged whenever any field failed.
    m_math.ClearExpressions();
    for (int i = 0; i < 3; ++i) {
        wxString text = m_fields[i]->GetValue();
        if (!text.Trim(true).Trim(false).empty())
            m_math.SetExpression(kSlots[i], text.utf8_string());
    }
    SaveMathSettings(m_settings, m_math);
    EndModal(wxID_OK);
}
