// "G-Code transformation": the letters, the operation and its operand, the
// limits and where the result goes, for the arithmetic transformation.
#pragma once

#include <vector>

#include <wx/dialog.h>

#include "transform/mathdlgfields.h"

class ConfigData;
class DoMathSimple;
class wxCheckBox;
class wxRadioButton;
class wxTextCtrl;

class MathSimpleDlg : public wxDialog {
public:
    // hasSelection: the editor has a selection ("In selected" enabled).
    MathSimpleDlg(DoMathSimple& math, ConfigData* settings, wxWindow* parent, bool hasSelection);

private:
    // OK: the fields go into the object and the settings are saved; with no
    // letter checked the user is told and the dialog answers Cancel.
    void OnOk(wxCommandEvent& event);

    DoMathSimple& m_math;
    ConfigData* m_settings;
    std::vector<wxCheckBox*> m_letters; // named by their letter
    std::vector<int> m_slots;           // their IndexParam slots
    wxTextCtrl* m_value = nullptr;
    std::vector<wxRadioButton*> m_actions; // operations 0 to 4
    MathCommonFields m_common;
};
