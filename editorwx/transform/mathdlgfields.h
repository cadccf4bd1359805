// Pieces shared by the transformation dialogs: numbers in text fields (in
// the C locale, as in the program text), the limits and the two check boxes
// on where the result goes.
#pragma once

#include <wx/string.h>

class DoMathBase;
class wxCheckBox;
class wxSizer;
class wxTextCtrl;
class wxWindow;

// The value in plain decimals, exactly as it is held (no exponent).
wxString NumberText(double value);
// The field's number, or false when it does not convert (the value stays).
bool ReadNumber(const wxTextCtrl* field, double& value);

// "Min value: ", "Max value: ", "Create new file" and "In selected".
class MathCommonFields {
public:
    // hasSelection: "In selected" is enabled, and checked when the object
    // asks for it.
    void Create(wxWindow* parent, wxSizer* column, const DoMathBase& math, bool hasSelection);
    // The limits only when both convert and the minimum is not above the
    // maximum; "In selected" only while enabled.
    void TransferTo(DoMathBase& math) const;

private:
    wxTextCtrl* m_min = nullptr;
    wxTextCtrl* m_max = nullptr;
    wxCheckBox* m_toNewFile = nullptr;
    wxCheckBox* m_inSelected = nullptr;
};

// A row "label text-field" added to sizer; the field is named name.
wxTextCtrl* AddNumberRow(wxWindow* parent, wxSizer* sizer, const wxString& label, const wxString& name, double value);
