/*
 * Sends preference file problems to the toolkit's log as errors, prefixed with the caption.
 */
#include "prefs/prefsreporter.h"

#include <wx/log.h>

void LogPrefsReporter::ReportFileProblem(const wxString& message, const wxString& caption)
{
    wxLogError("%s: %s", caption, message);
}

LogPrefsReporter& LogPrefsReporter::Instance()
{
    static LogPrefsReporter reporter;
    return reporter;
}
