// "Rotate": the angle, the plane and the centre of the rotation, the limits
// and where the result goes.
#pragma once

#include <wx/dialog.h>

#include "transform/mathdlgfields.h"

class ConfigData;
class DoMathRotate;
class wxChoice;
class wxTextCtrl;

class RotateDlg : public wxDialog {
public:
    // hasSelection: the editor has a selection ("In selected" enabled).
    RotateDlg(DoMathRotate& math, ConfigData* settings, wxWindow* parent, bool hasSelection);

private:
    // OK: each field that converts replaces its value, the rest as in the
    // other dialogs; the settings are saved.
    void OnOk(wxCommandEvent& event);

    DoMathRotate& m_math;
    ConfigData* m_settings;
    wxTextCtrl* m_angle = nullptr;
    wxChoice* m_plane = nullptr;
    wxTextCtrl* m_centre[3] = {nullptr, nullptr, nullptr};
    MathCommonFields m_common;
};
