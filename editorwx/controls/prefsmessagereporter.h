// Shows the preference files' problems to the user as message boxes.
#pragma once

#include "prefs/prefsreporter.h"

class MessageBoxPrefsReporter : public IPrefsReporter {
public:
    void ReportFileProblem(const wxString& message, const wxString& caption) override;
};
