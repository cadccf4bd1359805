// The worker's GCMC compiler slot: runs started from the page or from a
// macro, and the watchdog timer that drives the run.
#include "jobs/workingthreads.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>

#include "context/appcontext.h"
#include "controls/prefsmessagereporter.h"
#include "gcmc/gcmcrequest.h"
#include "gcmc/gcmcrunmode.h"
#include "gcmc/gcmcsettings.h"
#include "gcmc/postprocessingloader.h"
#include "gcmc/privatetempdir.h"
#include "interpreter/types.h"
#include "jobs/workerhost.h"
#include "prefs/apppaths.h"
#include "prefs/configdata.h"
#include "prefs/preferences.h"

using Interpreter::LOG_ERROR;

namespace {

// The preferences' postprocessing definition, loaded on first use.
PostprocessingDefinition& EnsuredDefinition(const AppContext& context)
{
    static PostprocessingDefinition builtIn;
    Preferences* preferences = context.Prefs();
    const AppPaths* paths = context.Paths();
    if (!preferences || !paths)
        return builtIn;
    MessageBoxPrefsReporter reporter;
    EnsurePostprocessing(paths->GetPreferencesPath(), preferences->Common().postprocessing,
                         preferences->Postprocessing(), PrivateTempDir::ForProcess(), reporter);
    return preferences->Postprocessing();
}

} // namespace

void Worker::RunGcmc(GcmcRunMode mode)
{
    const wxString source = page_->GetFileForJob();
    if (!source.empty())
        RunGcmc(source, mode);
}

void Worker::RunGcmc(const wxString& source, GcmcRunMode mode)
{
    const PostprocessingDefinition& definition = EnsuredDefinition(context_);
    const std::string beside = GcmcOutputPath(source.utf8_string(), definition.fileExtension.utf8_string());
    if (mode == kGcmcConvert) {
        // Only a conversion writes the G-code beside the source, and only
        // when the page agrees to what it replaces.
        if (page_->MayWriteConversion(wxString::FromUTF8(beside)))
            ExecuteGcmc(source, wxString::FromUTF8(beside), wxString(), mode, true);
        return;
    }
    // A check or a drawing compiles into the process's private folder, in
    // a folder of this page's (named as the file beside the source would
    // be), and never touches that file.
    if (private_folder_.empty()) {
        static int pages = 0;
        private_folder_ = PrivateTempDir::ForProcess().SubFolder("page" + std::to_string(++pages));
    }
    if (private_folder_.empty()) {
        StartNewOutput();
        page_->AppendOutput(LOG_ERROR, _("Can not create a private temporary folder for the compiler's output"), -1);
        page_->ShowOutputForError();
        return;
    }
    ExecuteGcmc(source, wxString::FromUTF8(private_folder_ + "/" + NameOf(beside)), wxString(), mode, true);
}

void Worker::ExecuteGcmc(const wxString& source, const wxString& output, const wxString& defines, GcmcRunMode mode,
                         bool withPrologue, const wxString& macro)
{
    const PostprocessingDefinition& definition = EnsuredDefinition(context_);
    wxString setting;
    if (wxConfigBase* config = context_.Config())
        setting = ReadGcmcCompilerSetting(*config);
    AppPaths fallback(wxGetCwd(), wxGetCwd(), wxString());
    const AppPaths& paths = context_.Paths() ? *context_.Paths() : fallback;
    GcmcLimits limits;
    if (const Preferences* preferences = context_.Prefs())
        limits.maxOutputBytes = std::uint64_t(preferences->Common().gcmcOutputLimitMB) << 20;
    gcmc_.SetLimits(limits);
    gcmc_.Execute(source.utf8_string(), output.utf8_string(), defines.utf8_string(), mode, withPrologue,
                  MakeGcmcEnvironment(paths, setting), definition, GcmcCompilerHint().utf8_string(),
                  macro.utf8_string());
    if (gcmc_.NeedsTicks() && !watchdog_timer_.IsRunning())
        watchdog_timer_.Start(100);
}

void Worker::OnWatchdogTimer(wxTimerEvent&)
{
    // While the compiler's output floods in, slices come every few
    // milliseconds, with the window's own events between them.
    const bool more = gcmc_.Tick();
    if (!gcmc_.NeedsTicks()) {
        watchdog_timer_.Stop();
        return;
    }
    const int period = more ? 5 : 100;
    if (watchdog_timer_.GetInterval() != period)
        watchdog_timer_.Start(period);
}
