// Loads the postprocessing definition named by the preferences and writes
// its start and end G-code to the prologue and epilogue files that the
// compiler copies around the converted program.
#pragma once

#include <wx/string.h>

struct PostprocessingDefinition;
class IPrefsReporter;
class PrivateTempDir;

// Reads preferencesDir/name into def and writes "prologue.nc" and
// "epilogue.nc" into tempDir. When the file cannot be opened, reports
// "Can not open file %s" with the name as given and leaves def unloaded.
// A start or end text that cannot be written leaves that file name empty.
// Returns whether def is loaded.
bool LoadPostprocessing(const wxString& preferencesDir, const wxString& name, PostprocessingDefinition& def,
                        const PrivateTempDir& tempDir, IPrefsReporter& reporter);

// Loads def when it is not loaded yet and the preference names a file; an
// empty name keeps the built-in definition, without prologue and epilogue.
void EnsurePostprocessing(const wxString& preferencesDir, const wxString& name, PostprocessingDefinition& def,
                          const PrivateTempDir& tempDir, IPrefsReporter& reporter);
