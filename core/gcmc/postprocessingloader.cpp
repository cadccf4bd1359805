/*
 * Opens a definition file from the preferences folder, parses it into a PostprocessingDefinition,
 * then writes its start and end texts into the private temporary folder and records those files'
 * paths in the definition. Each failure goes to the reporter as a message with a title; the caller
 * learns only whether the definition file opened. EnsurePostprocessing skips a definition already
 * marked loaded.
 */
#include "gcmc/postprocessingloader.h"

#include <fstream>

#include <wx/filename.h>
#include <wx/intl.h>

#include "gcmc/postprocessingreader.h"
#include "gcmc/privatetempdir.h"
#include "prefs/postprocessingdefinition.h"
#include "prefs/prefsreporter.h"

namespace {

// Writes text to the named file of the folder; the file name stays empty
// when the text is empty or cannot be written.
void WriteTextFile(const PrivateTempDir& tempDir, const char* name, const wxString& text, wxString& fileName,
                   IPrefsReporter& reporter)
{
    // Cleared first, so a path from an earlier load never survives an empty text or a failed
    // write.
    fileName.clear();
    if (text.empty())
        return;
    // The folder failed at construction; the report names where it was to be made and why.
    if (tempDir.Path().empty()) {
        reporter.ReportFileProblem(wxString::Format(_("Can not create a temporary folder in %s: %s"),
                                                    wxString::FromUTF8(tempDir.Parent()),
                                                    wxString::FromUTF8(tempDir.CreationError())),
                                   _("Error opening file"));
        return;
    }
    const std::string path = tempDir.FilePath(name);
    const wxString shownPath = wxString::FromUTF8(path.c_str());
    std::string why;
    // The reason from WriteFile is appended to the report after a colon.
    switch (tempDir.WriteFile(name, std::string(text.utf8_str()), &why)) {
    case PrivateTempDir::kWritten:
        break;
    case PrivateTempDir::kCreateFailed:
        reporter.ReportFileProblem(wxString::Format(_("Can not open create file %s"), shownPath) + ": " +
                                       wxString::FromUTF8(why),
                                   _("Error opening file"));
        return;
    case PrivateTempDir::kWriteFailed:
        reporter.ReportFileProblem(wxString::Format(_("Can not write to the file %s"), shownPath) + ": " +
                                       wxString::FromUTF8(why),
                                   _("Error writing file"));
        return;
    }
    // The path is recorded only after the file is fully written and closed.
    fileName = wxString::FromUTF8(path.c_str());
}

void WriteFiles(PostprocessingDefinition& def, const PrivateTempDir& tempDir, IPrefsReporter& reporter)
{
    // Each text gets its own file; a failure with the prologue does not stop the epilogue.
    WriteTextFile(tempDir, "prologue.nc", def.startText, def.prologueFile, reporter);
    WriteTextFile(tempDir, "epilogue.nc", def.endText, def.epilogueFile, reporter);
}

} // namespace

bool LoadPostprocessing(const wxString& preferencesDir, const wxString& name, PostprocessingDefinition& def,
                        const PrivateTempDir& tempDir, IPrefsReporter& reporter)
{
    const wxString path = wxFileName(preferencesDir, name).GetFullPath();
    std::ifstream in(std::string(path.fn_str()), std::ios::binary);
    if (!in) {
        // The report names the file as given, not the full path built above.
        reporter.ReportFileProblem(wxString::Format(_("Can not open file %s"), name), _("Error opening file"));
        return false;
    }
    ReadPostprocessingDefinition(in, def);
    WriteFiles(def, tempDir, reporter);
    // Marked loaded even when a prologue or epilogue write failed, so EnsurePostprocessing does
    // not retry those writes.
    def.loaded = true;
    return true;
}

void EnsurePostprocessing(const wxString& preferencesDir, const wxString& name, PostprocessingDefinition& def,
                          const PrivateTempDir& tempDir, IPrefsReporter& reporter)
{
    if (!def.loaded && !name.empty())
        LoadPostprocessing(preferencesDir, name, def, tempDir, reporter);
}
