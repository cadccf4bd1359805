/*
 * Builds and reads the controls shared by the transformation dialogs. Numbers go into text fields
 * through FormatPlainDouble and come back through ParseDecimal after trimming, so a field that
 * does not parse leaves the caller's value untouched. MathCommonFields::Create must run before
 * TransferTo: it makes the two limit rows and the two check boxes and keeps pointers to them, and
 * TransferTo reads those controls back into a DoMathBase.
 */
#include "transform/mathdlgfields.h"

#include <wx/checkbox.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "transform/domathbase.h"
#include "transform/numberformat.h"

wxString NumberText(double value)
{
    return wxString(FormatPlainDouble(value));
}

bool ReadNumber(const wxTextCtrl* field, double& value)
{
    wxString text = field->GetValue();
    // Blanks on both sides are dropped first, so " 2.5 " parses the same as "2.5".
    text.Trim(true).Trim(false);
    return ParseDecimal(text.utf8_string(), value);
}

wxTextCtrl* AddNumberRow(wxWindow* parent, wxSizer* sizer, const wxString& label, const wxString& name, double value)
{
    sizer->Add(new wxStaticText(parent, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
    auto* field = new wxTextCtrl(parent, wxID_ANY, NumberText(value), wxDefaultPosition, wxSize(120, -1), 0,
                                 wxDefaultValidator, name);
    sizer->Add(field, 1, wxEXPAND);
    return field;
}

void MathCommonFields::Create(wxWindow* parent, wxSizer* column, const DoMathBase& math, bool hasSelection)
{
    // Two columns (label, then field) with 5 pixels between rows and 8 between columns; column 1
    // takes any extra width.
    auto* limits = new wxFlexGridSizer(2, 5, 8);
    limits->AddGrowableCol(1);
    m_min = AddNumberRow(parent, limits, _("Min value: "), "min", math.GetMinValue());
    m_max = AddNumberRow(parent, limits, _("Max value: "), "max", math.GetMaxValue());
    column->Add(limits, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);

    auto* boxes = new wxBoxSizer(wxHORIZONTAL);
    m_toNewFile = new wxCheckBox(parent, wxID_ANY, _("Create new file"), wxDefaultPosition, wxDefaultSize, 0,
                                 wxDefaultValidator, "toNewFile");
    m_toNewFile->SetValue(math.IsToNewFile());
    boxes->Add(m_toNewFile, 0, wxRIGHT, 20);
    m_inSelected = new wxCheckBox(parent, wxID_ANY, _("In selected"), wxDefaultPosition, wxDefaultSize, 0,
                                  wxDefaultValidator, "inSelected");
    m_inSelected->Enable(hasSelection);
    // Without a selection the box is disabled and unchecked, whatever the stored setting says.
    m_inSelected->SetValue(hasSelection && math.IsInSelected());
    boxes->Add(m_inSelected);
    column->Add(boxes, 0, wxALL, 10);
}

void MathCommonFields::TransferTo(DoMathBase& math) const
{
    double minValue = 0.0, maxValue = 0.0;
    // With min 10 and max 5, or with either field unreadable, SetLimits is skipped and both old
    // limits stay as they were.
    if (ReadNumber(m_min, minValue) && ReadNumber(m_max, maxValue) && minValue <= maxValue)
        math.SetLimits(minValue, maxValue);
    math.SetInSelected(m_inSelected->IsEnabled() && m_inSelected->GetValue());
    math.SetToNewFile(m_toNewFile->GetValue());
}
