// Where a GCMC run of this installation finds its compiler and includes: the
// user's choice of compiler in the persistent settings, the program's folder,
// PATH, and the "library" folder of the data folders.
#pragma once

#include <string>

#include <wx/string.h>

#include "gcmc/gcmcrequest.h"

class AppPaths;
class wxConfigBase;

// "Compiler" of "/GCMC"; empty when the user chose none.
wxString ReadGcmcCompilerSetting(wxConfigBase& config);
void StoreGcmcCompilerSetting(wxConfigBase& config, const wxString& path);

// The environment of a run: the setting, the executable's folder, PATH and
// the base directory's "library".
GcmcEnvironment MakeGcmcEnvironment(const AppPaths& paths, const wxString& compilerSetting);

// The translated line that follows "File %s not found." for the compiler in
// the editor: where its path is set.
wxString GcmcCompilerHint();
