/*
 * Compiles a GCMC source into G-code as the editor's Convert does: it loads the preferences and
 * the postprocessing definition, prepares the compiler run with its output in the process's
 * private temporary folder, runs it under an output and a time limit, and prints every message
 * through the logger. The result tells whether the file was converted, the compiler failed or was
 * interrupted, or it could not be run at all.
 */
#include "gcmcconversion.h"

#include <cstdint>
#include <strings.h>
#include <vector>

#include <wx/fileconf.h>
#include <wx/filefn.h>

#include "gcmc/gcmccommand.h"
#include "gcmc/gcmcrequest.h"
#include "gcmc/gcmcrun.h"
#include "gcmc/gcmcrunmode.h"
#include "gcmc/gcmcsettings.h"
#include "gcmc/postprocessingloader.h"
#include "gcmc/privatetempdir.h"
#include "interpreter/messages.h"
#include "interruption.h"
#include "prefs/apppaths.h"
#include "prefs/configdata.h"
#include "prefs/preferences.h"
#include "prefs/prefsreporter.h"

using namespace Interpreter;

namespace {

// Preference-file problems become error lines of the output.
class PrintingReporter : public IPrefsReporter {
public:
    explicit PrintingReporter(ILogger& log) : m_log(log) {}
    void ReportFileProblem(const wxString& message, const wxString&) override
    {
        // The -1 ties the message to no program line.
        m_log.log_message(LOG_ERROR, -1, message.utf8_str());
    }

private:
    ILogger& m_log;
};

// A plain function around tr, passed to GcmcRun to translate its texts.
std::string Translate(const char* english)
{
    return tr(english);
}

// The compiler setting of the editor's configuration, read without writing.
wxString EditorCompilerSetting()
{
    const wxString file = ConfigData::LocalFilePath();
    // Without a configuration file the setting is empty.
    if (!wxFileExists(file))
        return wxString();
    wxFileConfig config(wxString(), wxString(), file, wxString(), wxCONFIG_USE_LOCAL_FILE);
    return ReadGcmcCompilerSetting(config);
}

} // namespace

bool IsGcmcFile(const std::string& path)
{
    const std::size_t dot = path.rfind('.');
    // The dot must lie in the last path component: "dir.gcmc/prog" has a slash after its dot and
    // is no GCMC file; the extension's case is ignored.
    return dot != std::string::npos && path.find('/', dot) == std::string::npos &&
           strcasecmp(path.c_str() + dot, ".gcmc") == 0;
}

GcmcConversion::GcmcConversion(const std::string& compiler, ILogger& log, FILE* out, int timeoutSeconds)
    : m_compiler(compiler), m_log(log), m_out(out), m_timeoutSeconds(timeoutSeconds)
{
}

GcmcConversionResult GcmcConversion::Convert(const std::string& source)
{
    GcmcConversionResult result;
    ILogger& printer = m_log;
    // Taken before compiling because the logger is shared, so result.errors counts only this
    // conversion's error lines.
    const int errorsBefore = printer.get_error_count();
    // The lines go out as they come (flushed after each round of reading
    // below): a checker killed meanwhile has said how far it got.
    auto print = [&](const GcmcMessage& m) {
        printer.log_message(m.level, m.line, m.text.c_str());
        std::fflush(m_out);
    };
    // No flush here: during Wait the stop callback flushes once per round of reading instead.
    auto printQuietly = [&](const GcmcMessage& m) { printer.log_message(m.level, m.line, m.text.c_str()); };

    AppPaths paths;
    PrintingReporter reporter(m_log);
    Preferences prefs(paths, reporter);
    prefs.LoadPreferences();
    PostprocessingDefinition& definition = prefs.Postprocessing();
    PrivateTempDir& tempDir = PrivateTempDir::ForProcess();
    // The definition is readied here because its file extension names the output below.
    EnsurePostprocessing(paths.GetPreferencesPath(), prefs.Common().postprocessing, definition, tempDir, reporter);

    // The G-code goes into the private folder, named as the editor names it.
    if (tempDir.Path().empty()) {
        printer.log_message(LOG_ERROR, -1, tr("Can not create a temporary folder"));
        result.status = GcmcConversionResult::kCompilerErrors;
        return result;
    }
    // Only the file name of the editor's output path is kept, placed inside the private folder.
    const std::string output =
        tempDir.FilePath(NameOf(GcmcOutputPath(source, std::string(definition.fileExtension.utf8_str()))));

    // An empty --gcmc choice falls back to the compiler set in the editor's configuration.
    const wxString setting = m_compiler.empty() ? EditorCompilerSetting() : wxString::FromUTF8(m_compiler.c_str());
    const GcmcPreparation prepared =
        PrepareGcmcRun(source, output, std::string(), true, MakeGcmcEnvironment(paths, setting), definition,
                       tr("Give the compiler with --gcmc COMPILER, or choose it with \"GCMC compiler...\" in "
                          "the editor's Preferences menu."));
    const GcmcModeTexts& texts = TextsOfGcmcMode(kGcmcConvert);
    if (!prepared.ok) {
        for (const GcmcMessage& m : prepared.problems)
            print(m);
        result.status = GcmcConversionResult::kCannotRun; // no source or no compiler
        return result;
    }
    print({3, -1, tr(texts.start)});
    GcmcRun run;
    GcmcLimits limits;
    // Widened to 64 bits before the shift so large settings do not overflow; megabytes become
    // bytes, 16 giving 16777216.
    limits.maxOutputBytes = std::uint64_t(prefs.Common().gcmcOutputLimitMB) << 20;
    limits.timeoutSeconds = m_timeoutSeconds;
    run.SetUserSource(source);
    std::string error;
    const bool started = run.Start(prepared.request, Translate, &error, limits);
    // Printed even when the start fails, whenever the run has a command line to show.
    if (!run.CommandLine().empty())
        print({3, -1, run.CommandLine()});
    if (!started) {
        printer.log_message(LOG_ERROR, -1, error.c_str());
        result.status = GcmcConversionResult::kCannotRun;
        return result;
    }
    // The callback returns true to stop the compiler once a signal has been caught.
    const bool success = run.Wait(printQuietly, Translate, [this] {
        std::fflush(m_out); // asked once per round of reading
        return CaughtSignal() != 0;
    });
    // Checked before success so that an interrupted run is not reported as a compiler failure.
    if (run.Stopped()) {
        result.status = GcmcConversionResult::kCompilerErrors;
        return result; // interrupted: the caller ends by the signal
    }
    if (!success) {
        printer.log_message(LOG_SUMMARY_ERROR, -1, tr(texts.failure));
        result.status = GcmcConversionResult::kCompilerErrors;
        return result;
    }
    printer.log_message(LOG_INFO, -1, tr(texts.success));
    result.status = GcmcConversionResult::kConverted;
    // A successful compile can still have printed error lines; only they are counted, and the
    // other outcomes leave errors at 0.
    result.errors = printer.get_error_count() - errorsBefore;
    result.gcodePath = output;
    return result;
}
