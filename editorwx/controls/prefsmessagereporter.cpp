/*
 * Reports a preference file problem as an OK-only message box with no parent.
 */
#include "controls/prefsmessagereporter.h"

#include <wx/defs.h>

#include "controls/messagebox.h"

void MessageBoxPrefsReporter::ReportFileProblem(const wxString& message, const wxString& caption)
{
    ShowMessageBox(message, caption, wxOK);
}
