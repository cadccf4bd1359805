// "G-Code expression calculator": the expressions that give new X, Y and Z
// values. The limits and where the result goes keep their stored values.
// A wrong expression keeps the dialog open: its error is shown under the
// fields and the place it was found is selected in its field.
#pragma once

#include <wx/dialog.h>

class ConfigData;
class DoMathExpression;
class wxStaticText;
class wxTextCtrl;

class MathExpressionDlg : public wxDialog {
public:
    MathExpressionDlg(DoMathExpression& math, ConfigData* settings, wxWindow* parent);

private:
    // OK: when every non-empty field compiles, it becomes its letter's
    // expression (the others are dropped) and the settings are saved.
    void OnOk(wxCommandEvent& event);
    // Compiles the field's expression; false, with the error shown and its
    // place selected, when it fails.
    bool CheckField(int index);

    DoMathExpression& m_math;
    ConfigData* m_settings;
    wxTextCtrl* m_fields[3] = {nullptr, nullptr, nullptr}; // X, Y, Z
    wxStaticText* m_error = nullptr;
};
