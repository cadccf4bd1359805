// "G-Code expression calculator": the expressions that give new X, Y and Z
// values. The limits and where the result goes keep their stored values.
#pragma once

#include <wx/dialog.h>

class DoMathExpression;
class wxTextCtrl;

class MathExpressionDlg : public wxDialog {
public:
    MathExpressionDlg(DoMathExpression& math, wxWindow* parent);

private:
    // OK: every non-empty field becomes its letter's expression (the others
    // are dropped) and the settings are saved.
    void OnOk(wxCommandEvent& event);

    DoMathExpression& m_math;
    wxTextCtrl* m_fields[3] = {nullptr, nullptr, nullptr}; // X, Y, Z
};
