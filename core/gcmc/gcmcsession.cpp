/*
 * Drives one compiler run from start to summary. Execute resets the counters, prepares the request
 * and starts a GcmcRun; only a started run is kept, with the watchdog armed and the host set busy.
 * Tick then reads output in bounded slices, detects the end through PollEnd and asks the kill
 * question when the watchdog says so. HandleEnd drains what is left, releases the run and posts
 * the mode's summary. Every message passes through Append, which counts it and stops showing
 * output once a cap is passed.
 */
#include "gcmc/gcmcsession.h"

#include <vector>

#include <wx/translation.h>

#include "gcmc/gcmcrunmode.h"

namespace {

constexpr int kLevelWarning = 1;
constexpr int kLevelError = 2;
constexpr int kLevelInfo = 3;
constexpr int kLevelSummaryError = 5;

} // namespace

GcmcSession::GcmcSession(IGcmcSessionHost& host, GcmcWatchdog::Clock clock) : m_host(host), m_watchdog(std::move(clock))
{
}

GcmcSession::~GcmcSession() = default;

void GcmcSession::Append(const GcmcMessage& message)
{
    // The counters keep rising after the cap; only what is shown stops.
    ++m_messages;
    if (message.level == kLevelError)
        ++m_errors;
    else if (message.level == kLevelWarning)
        ++m_warnings;
    if (m_capped)
        return;
    // The counts are already incremented, so the 1001st message, or the 101st error or warning,
    // prints the notice in its own place and sets the cap once.
    if (m_messages > kShownMessages || m_errors > kShownErrors || m_warnings > kShownWarnings) {
        m_capped = true;
        m_host.AppendOutput(kLevelInfo, m_host.Translate(wxTRANSLATE("Further output of the compiler is not shown.")),
                            -1);
        return;
    }
    // Without a macro the line goes to the host as a number, so the page can tie it to its
    // document; with a macro it is written into the text and the host gets -1.
    if (m_macro.empty()) {
        m_host.AppendOutput(message.level, message.text, message.line);
        return;
    }
    std::string text = FillText(m_host.Translate(wxTRANSLATE("Macro \"%s\": ")), m_macro);
    if (message.line >= 0)
        text += FillText(m_host.Translate(wxTRANSLATE("line %s: ")), std::to_string(message.line));
    m_host.AppendOutput(message.level, text + message.text, -1);
}

void GcmcSession::Execute(const std::string& source, const std::string& output, const std::string& defines,
                          GcmcRunMode mode, bool withPrologue, const GcmcEnvironment& environment,
                          const PostprocessingDefinition& definition, const std::string& compilerHint,
                          const std::string& macro)
{
    m_host.ClearOutput();
    // The cap and counts are reset even when a compiler already runs, so they then apply to that
    // run's further messages.
    m_errors = m_warnings = m_messages = 0;
    m_capped = false;
    // While a run exists the macro name belongs to it; replacing it would relabel the running
    // compiler's remaining messages.
    if (!m_run)
        m_macro = macro;
    const GcmcPreparation prepared =
        PrepareGcmcRun(source, output, defines, withPrologue, environment, definition, compilerHint);
    // Preparation problems are reported before the busy check, so they show even while a compiler
    // runs.
    if (!prepared.ok) {
        for (const GcmcMessage& m : prepared.problems)
            Append(m);
        return;
    }
    if (m_run) {
        m_host.AppendOutput(kLevelInfo, m_host.Translate(wxTRANSLATE("gcmc already running")), -1);
        return;
    }
    const GcmcModeTexts& texts = TextsOfGcmcMode(mode);
    m_host.AppendOutput(kLevelInfo, m_host.Translate(texts.start), -1);
    auto run = std::make_unique<GcmcRun>();
    std::string error;
    // A macro's compiler messages are about the macro's files, never about
    // the document the G-code goes into.
    run->SetUserSource(m_macro.empty() ? source : std::string());
    const bool started = run->Start(
        prepared.request, [this](const char* s) { return m_host.Translate(s); }, &error, m_limits);
    if (!run->CommandLine().empty())
        m_host.AppendOutput(kLevelInfo, run->CommandLine(), -1);
    if (!started) {
        // Nothing runs: the slot, the watchdog and the busy state stay idle.
        m_host.AppendOutput(kLevelError, error, -1);
        return;
    }
    // The mode and output file are stored only after a successful start, so HandleEnd reports with
    // the settings of the run that actually started.
    m_watchdog.Start();
    m_mode = mode;
    m_output = output;
    m_run = std::move(run);
    m_host.StartBusy();
}

int GcmcSession::ReadPendingOutput(int maxLines)
{
    if (!m_run)
        return 0;
    std::vector<GcmcMessage> messages;
    const int read = m_run->ReadPendingOutput(messages, maxLines);
    for (const GcmcMessage& m : messages)
        Append(m);
    return read;
}

bool GcmcSession::Tick()
{
    if (!m_run)
        return false;
    const GcmcWatchdog::Action action = m_watchdog.Tick();
    const auto until = std::chrono::steady_clock::now() + kTimePerTick;
    bool more = false;
    // Reads chunks of 64 lines until the pipes are empty, 2000 lines are read or the 5 ms slice is
    // over. Example: three chunks of 64, then 0, give 192 lines, fewer than 256, so more stays
    // false and the end is polled.
    for (int lines = 0;;) {
        const int read = ReadPendingOutput(64);
        lines += read;
        if (read == 0) {
            // A pipe emptied of many lines is a flood the compiler goes on
            // writing: its pipe holds only some thousand short lines.
            more = lines >= kFloodLines;
            break;
        }
        if (lines >= kLinesPerTick || std::chrono::steady_clock::now() >= until) {
            more = true;
            break;
        }
    }
    bool success = false;
    std::vector<GcmcMessage> ending;
    // The end is polled only when the slice emptied the pipes, so a run whose output still waits
    // is not finished early.
    if (!more && m_run->PollEnd(success, ending, [this](const char* s) { return m_host.Translate(s); })) {
        HandleEnd(success, ending);
        return false;
    }
    if (more)
        m_run->EnforceLimits();
    // The watchdog returns kAskKill only once per question, so a tick during the open question
    // does not ask again.
    if (action == GcmcWatchdog::kAskKill) {
        const bool kill = m_host.AskKillCompiler();
        // The question's own event loop may have handled the end already.
        if (!m_run)
            return false;
        m_watchdog.Answered(kill);
        if (kill)
            m_run->Stop();
    }
    return more;
}

void GcmcSession::HandleEnd(bool success, const std::vector<GcmcMessage>& ending)
{
    // The loop ends on the first read of 0 lines, once every pipe is empty.
    while (ReadPendingOutput(64)) {
    }
    m_host.StopBusy();
    m_watchdog.Stop();
    // Read before the reset, which destroys the run.
    const bool stopped = m_run->Stopped();
    m_run.reset();
    for (const GcmcMessage& m : ending)
        Append(m);
    const GcmcModeTexts& texts = TextsOfGcmcMode(m_mode);
    // Stopped outranks success: a killed run never hands its output to the host.
    if (stopped) {
        m_host.AppendOutput(kLevelInfo, m_host.Translate(texts.stopped), -1);
    } else if (success) {
        m_host.AppendOutput(kLevelInfo, m_host.Translate(texts.success), -1);
        m_host.UseOutput(m_mode, m_output);
    } else {
        m_host.AppendOutput(kLevelSummaryError, m_host.Translate(texts.failure), -1);
        m_host.RunFailed(m_mode);
    }
}

void GcmcSession::Kill()
{
    // The watchdog stops first so no question comes; the run stays in m_run until a later Tick
    // sees its end.
    m_watchdog.Stop();
    if (m_run)
        m_run->Stop();
}
