/*
 * Turns one of the three transformation commands into a ready DoMathBase object. Each case makes a
 * fresh object, loads its stored settings into it and shows the matching modal dialog. The dialog
 * edits the object in place and saves the settings itself on OK. The caller gets the object only
 * when the dialog ends with OK.
 */
#include "transform/transformcommand.h"

#include <exception>

#include <wx/intl.h>

#include "controls/messagebox.h"
#include "transform/domathexpression.h"
#include "transform/domathrotate.h"
#include "transform/domathsimple.h"
#include "transform/expressionerror.h"
#include "transform/mathexpressiondlg.h"
#include "transform/mathsettingsstore.h"
#include "transform/mathsimpledlg.h"
#include "transform/rotatedlg.h"

namespace {

std::shared_ptr<DoMathBase> AskExpression(ConfigData* settings, wxWindow* parent)
{
    try {
        auto math = std::make_shared<DoMathExpression>();
        LoadMathSettings(settings, *math);
        MathExpressionDlg dialog(*math, settings, parent);
        if (dialog.ShowModal() != wxID_OK)
            return nullptr;
        // Compiling the whole object here can still throw after the dialog's own per-field checks.
        // An ExpressionError is then reported with its position, and null is returned.
        math->Compile();
        return math;
    } catch (const ExpressionError& error) {
        ShowMessageBox(wxString::Format(_("Error %s pos: %d"), wxString::FromUTF8(error.what()), error.Position()),
                       _("Expression error"), wxOK | wxCENTRE, parent);
    } catch (const std::exception&) {
        ShowMessageBox(_("Uups some erorr"), _("Message"), wxOK | wxCENTRE, parent);
    }
    return nullptr;
}

} // namespace

std::shared_ptr<DoMathBase> AskTransformation(int command, ConfigData* settings, wxWindow* parent, bool hasSelection)
{
    switch (command) {
    case ID_CMD_TRANSFORM: {
        auto math = std::make_shared<DoMathSimple>();
        LoadMathSettings(settings, *math);
        MathSimpleDlg dialog(*math, settings, parent, hasSelection);
        return dialog.ShowModal() == wxID_OK ? math : nullptr;
    }
    case ID_CMD_ROTATE: {
        auto math = std::make_shared<DoMathRotate>();
        LoadMathSettings(settings, *math);
        RotateDlg dialog(*math, settings, parent, hasSelection);
        return dialog.ShowModal() == wxID_OK ? math : nullptr;
    }
    case ID_CMD_EXPRESSION:
        return AskExpression(settings, parent);
    default:
        // An unknown command id gives null, the same result as a cancel.
        return nullptr;
    }
}
