#include "gcmcconversion.h"

#include <strings.h>
#include <vector>

#include <wx/fileconf.h>
#include <wx/filefn.h>

#include "consolelogger.h"
#include "gcmc/gcmccommand.h"
#include "gcmc/gcmcrequest.h"
#include "gcmc/gcmcrun.h"
#include "gcmc/gcmcrunmode.h"
#include "gcmc/gcmcsettings.h"
#include "gcmc/postprocessingloader.h"
#include "gcmc/privatetempdir.h"
#include "messages.h"
#include "prefs/apppaths.h"
#include "prefs/configdata.h"
#include "prefs/preferences.h"
#include "prefs/prefsreporter.h"

using namespace Interpreter;

namespace {

// Preference-file problems become error lines of the output.
class PrintingReporter : public IPrefsReporter {
public:
    explicit PrintingReporter(FILE* out) : m_out(out) {}
    void ReportFileProblem(const wxString& message, const wxString&) override
    {
        ConsoleLogger(m_out).log_message(LOG_ERROR, -1, message.utf8_str());
    }

private:
    FILE* m_out;
};

std::string Translate(const char* english)
{
    return tr(english);
}

// The compiler setting of the editor's configuration, read without writing.
wxString EditorCompilerSetting()
{
    const wxString file = ConfigData::LocalFilePath();
    if (!wxFileExists(file))
        return wxString();
    wxFileConfig config(wxString(), wxString(), file, wxString(), wxCONFIG_USE_LOCAL_FILE);
    return ReadGcmcCompilerSetting(config);
}

} // namespace

bool IsGcmcFile(const std::string& path)
{
    const std::size_t dot = path.rfind('.');
    return dot != std::string::npos && path.find('/', dot) == std::string::npos
           && strcasecmp(path.c_str() + dot, ".gcmc") == 0;
}

GcmcConversion::GcmcConversion(const std::string& compiler, FILE* out)
    : m_compiler(compiler), m_out(out)
{
}

GcmcConversionResult GcmcConversion::Convert(const std::string& source)
{
    GcmcConversionResult result;
    ConsoleLogger printer(m_out);
    auto print = [&](const GcmcMessage& m) { printer.log_message(m.level, m.line, m.text.c_str()); };

    AppPaths paths;
    PrintingReporter reporter(m_out);
    Preferences prefs(paths, reporter);
    prefs.LoadPreferences();
    PostprocessingDefinition& definition = prefs.Postprocessing();
    PrivateTempDir& tempDir = PrivateTempDir::ForProcess();
    EnsurePostprocessing(paths.GetPreferencesPath(), prefs.Common().postprocessing, definition,
                         tempDir, reporter);

    // The G-code goes into the private folder, named as the editor names it.
    if (tempDir.Path().empty()) {
        printer.log_message(LOG_ERROR, -1, tr("Can not create a temporary folder"));
        result.status = GcmcConversionResult::kCompilerErrors;
        return result;
    }
    const std::string output = tempDir.FilePath(
        NameOf(GcmcOutputPath(source, std::string(definition.fileExtension.utf8_str()))));

    const wxString setting = m_compiler.empty() ? EditorCompilerSetting()
                                                : wxString::FromUTF8(m_compiler.c_str());
    const GcmcPreparation prepared = PrepareGcmcRun(
        source, output, std::string(), true, MakeGcmcEnvironment(paths, setting), definition,
        tr("Give the compiler with --gcmc COMPILER, or choose it with \"GCMC compiler...\" in "
           "the editor's Preferences menu."));
    const GcmcModeTexts& texts = TextsOfGcmcMode(kGcmcConvert);
    if (!prepared.ok) {
        for (const GcmcMessage& m : prepared.problems)
            print(m);
        result.status = GcmcConversionResult::kCannotRun; // no source or no compiler
        return result;
    }
    printer.log_message(LOG_INFO, -1, tr(texts.start));
    GcmcRun run;
    std::string error;
    const bool started = run.Start(prepared.request, Translate, &error);
    if (!run.CommandLine().empty())
        printer.log_message(LOG_INFO, -1, run.CommandLine().c_str());
    if (!started) {
        printer.log_message(LOG_ERROR, -1, error.c_str());
        result.status = GcmcConversionResult::kCannotRun;
        return result;
    }
    std::vector<GcmcMessage> messages;
    const bool success = run.Wait(messages, Translate);
    for (const GcmcMessage& m : messages)
        print(m);
    if (!success) {
        printer.log_message(LOG_SUMMARY_ERROR, -1, tr(texts.failure));
        result.status = GcmcConversionResult::kCompilerErrors;
        return result;
    }
    printer.log_message(LOG_INFO, -1, tr(texts.success));
    result.status = GcmcConversionResult::kConverted;
    result.errors = printer.get_error_count();
    result.gcodePath = output;
    return result;
}
