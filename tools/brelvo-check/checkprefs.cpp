/*
 * Loads the user's preferences the way the editor does and turns their common settings into
 * interpreter options, sending each preference-file problem to standard error through a small
 * reporter.
 */
#include "checkprefs.h"

#include <cstdio>

#include "prefs/apppaths.h"
#include "prefs/interpreterprefs.h"
#include "prefs/preferences.h"
#include "prefs/prefsreporter.h"

namespace {

// Standard error, so that the output stays what its format promises.
class StderrReporter : public IPrefsReporter {
public:
    void ReportFileProblem(const wxString& message, const wxString&) override
    {
        fprintf(stderr, "brelvo-check: %s\n", static_cast<const char*>(message.utf8_str()));
    }
};

} // namespace

Interpreter::InterpreterOptions PreferredInterpreterOptions()
{
    AppPaths paths;
    StderrReporter reporter;
    Preferences prefs(paths, reporter);
    // Loaded before Common() is read, so the options come from the files rather than the starting
    // values.
    prefs.LoadPreferences();
    return InterpreterOptionsFrom(prefs.Common());
}
