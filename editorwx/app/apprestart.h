// Starting the program again after a change of the interface language:
// the command of the new instance and its launch as a separate process.
// The program is named by its own executable (resolved, so that a relative
// start name keeps working in another working directory) and gets the
// documents that were open as its arguments; it starts in the data base
// directory.
#pragma once

#include "controls/scopedhook.h"

#include <functional>
#include <vector>

#include <wx/string.h>

struct RestartCommand {
    std::vector<wxString> args; // args[0] is the program
    wxString workingDir;
};

namespace AppRestart {

// argv0: the first command-line argument; executable: the running
// executable's absolute path when known (else empty); startDir: the working
// directory the program was started in; baseDir: the data base directory;
// files: full paths of the documents to open again (after "--", so that no
// name is taken for an option).
RestartCommand MakeCommand(const wxString& argv0, const wxString& executable, const wxString& startDir,
                           const wxString& baseDir, const std::vector<wxString>& files = {});

// Starts the command asynchronously (no shell; the argument array goes to
// the toolkit's process launcher as it is). False when it could not start.
bool Launch(const RestartCommand& command);

// The running executable's absolute path, or empty.
wxString RunningExecutable();

// Receives the launch instead of the system while it lives (tests).
using Hook = ScopedHook<bool(const RestartCommand&), struct RestartTag>;

} // namespace AppRestart
