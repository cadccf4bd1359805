/*
 * Builds the rotation dialog for DoMathRotate: an angle field, a plane choice, three centre
 * fields, and the shared limit and target fields, all filled from the object's current values.
 * OnOk writes the controls back into the object, then saves the settings before closing with OK.
 */
#include "transform/rotatedlg.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "transform/domathrotate.h"
#include "transform/mathsettingsstore.h"

RotateDlg::RotateDlg(DoMathRotate& math, ConfigData* settings, wxWindow* parent, bool hasSelection)
    : wxDialog(parent, wxID_ANY, _("Rotate"), wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE, "rotateDlg"),
      m_math(math), m_settings(settings)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* rows = new wxFlexGridSizer(2, 5, 8);
    rows->AddGrowableCol(1);
    m_angle = AddNumberRow(this, rows, _("Angle (degree): "), "angle", math.GetAngle());
    rows->Add(new wxStaticText(this, wxID_ANY, _("Plane: ")), 0, wxALIGN_CENTER_VERTICAL);
    const wxString planes[] = {"XY", "YZ", "XZ"};
    m_plane = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 3, planes, 0, wxDefaultValidator, "plane");
    // The object numbers planes from 1 and the choice from 0. Plane 1 is XY at index 0 and plane 3
    // is XZ at index 2; OnOk adds the 1 back.
    m_plane->SetSelection(math.GetPlane() - 1);
    rows->Add(m_plane, 1, wxEXPAND);
    const DoMathRotate::Point& centre = math.GetCentre();
    m_centre[0] = AddNumberRow(this, rows, _("Center X: "), "centreX", centre.x);
    m_centre[1] = AddNumberRow(this, rows, _("Center Y: "), "centreY", centre.y);
    m_centre[2] = AddNumberRow(this, rows, _("Center Z: "), "centreZ", centre.z);
    column->Add(rows, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);

    m_common.Create(this, column, math, hasSelection);
    column->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 10);
    SetSizerAndFit(column);
    CentreOnParent();
    Bind(wxEVT_BUTTON, &RotateDlg::OnOk, this, wxID_OK);
}

void RotateDlg::OnOk(wxCommandEvent&)
{
    double angle = 0.0;
    if (ReadNumber(m_angle, angle))
        m_math.SetAngle(angle);
    m_math.SetPlane(m_plane->GetSelection() + 1);
    // Starting from the current centre means an unreadable coordinate keeps its old value while
    // the readable ones change.
    DoMathRotate::Point centre = m_math.GetCentre();
    double* coordinates[3] = {&centre.x, &centre.y, &centre.z};
    for (int i = 0; i < 3; ++i)
        ReadNumber(m_centre[i], *coordinates[i]);
    m_math.SetCentre(centre);
    m_common.TransferTo(m_math);
    SaveMathSettings(m_settings, m_math);
    EndModal(wxID_OK);
}
