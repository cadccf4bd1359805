// How the preference model reports a problem with one of its files. The GUI
// shows each report as a message box (OK button, centred); tests record them.
#pragma once

#include <wx/string.h>

class IPrefsReporter {
public:
    virtual ~IPrefsReporter() = default;

    // message: the translated text of the box; caption: its translated title.
    virtual void ReportFileProblem(const wxString& message, const wxString& caption) = 0;
};

// Used until the GUI installs its own reporter: sends the report to the
// toolkit's log as an error.
class LogPrefsReporter : public IPrefsReporter {
public:
    void ReportFileProblem(const wxString& message, const wxString& caption) override;

    // One instance for the whole process.
    static LogPrefsReporter& Instance();
};
