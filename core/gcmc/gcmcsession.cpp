#include "gcmc/gcmcsession.h"

#include <vector>

#include <wx/translation.h>

#include "gcmc/gcmcrunmode.h"

namespace {

constexpr int kLevelError = 2;
constexpr int kLevelInfo = 3;
constexpr int kLevelSummaryError = 5;

} // namespace

GcmcSession::GcmcSession(IGcmcSessionHost& host, GcmcWatchdog::Clock clock)
    : m_host(host), m_watchdog(std::move(clock))
{
}

GcmcSession::~GcmcSession() = default;

void GcmcSession::Append(const GcmcMessage& message)
{
    if (m_macro.empty()) {
        m_host.AppendOutput(message.level, message.text, message.line);
        return;
    }
    std::string text = FillText(m_host.Translate(wxTRANSLATE("Macro \"%s\": ")), m_macro);
    if (message.line >= 0)
        text += FillText(m_host.Translate(wxTRANSLATE("line %s: ")), std::to_string(message.line));
    m_host.AppendOutput(message.level, text + message.text, -1);
}

void GcmcSession::Execute(const std::string& source, const std::string& output,
                          const std::string& defines, int mode, bool withPrologue,
                          const GcmcEnvironment& environment,
                          const PostprocessingDefinition& definition,
                          const std::string& compilerHint, const std::string& macro)
{
    m_host.ClearOutput();
    if (!m_run)
        m_macro = macro;
    const GcmcPreparation prepared = PrepareGcmcRun(source, output, defines, withPrologue,
                                                    environment, definition, compilerHint);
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
    const bool started = run->Start(prepared.request,
                                    [this](const char* s) { return m_host.Translate(s); }, &error);
    if (!run->CommandLine().empty())
        m_host.AppendOutput(kLevelInfo, run->CommandLine(), -1);
    if (!started) {
        // Nothing runs: the slot, the watchdog and the busy state stay idle.
        m_host.AppendOutput(kLevelError, error, -1);
        return;
    }
    m_watchdog.Start();
    m_mode = mode;
    m_output = output;
    m_run = std::move(run);
    m_host.StartBusy();
}

bool GcmcSession::ReadPendingOutput()
{
    if (!m_run)
        return false;
    std::vector<GcmcMessage> messages;
    const bool read = m_run->ReadPendingOutput(messages);
    for (const GcmcMessage& m : messages)
        Append(m);
    return read;
}

void GcmcSession::Tick()
{
    if (!m_run)
        return;
    const GcmcWatchdog::Action action = m_watchdog.Tick();
    while (ReadPendingOutput()) {
    }
    bool success = false;
    std::vector<GcmcMessage> ending;
    if (m_run->PollEnd(success, ending, [this](const char* s) { return m_host.Translate(s); })) {
        HandleEnd(success, ending);
        return;
    }
    if (action == GcmcWatchdog::kAskKill) {
        const bool kill = m_host.AskKillCompiler();
        // The question's own event loop may have handled the end already.
        if (!m_run)
            return;
        m_watchdog.Answered(kill);
        if (kill)
            m_run->Kill();
    }
}

void GcmcSession::HandleEnd(bool success, const std::vector<GcmcMessage>& ending)
{
    while (ReadPendingOutput()) {
    }
    m_host.StopBusy();
    m_watchdog.Stop();
    m_run.reset();
    for (const GcmcMessage& m : ending)
        Append(m);
    const GcmcModeTexts& texts = TextsOfGcmcMode(m_mode);
    if (success) {
        m_host.AppendOutput(kLevelInfo, m_host.Translate(texts.success), -1);
        m_host.UseOutput(m_mode, m_output);
    } else {
        m_host.AppendOutput(kLevelSummaryError, m_host.Translate(texts.failure), -1);
        m_host.RunFailed(m_mode);
    }
}

void GcmcSession::Kill()
{
    m_watchdog.Stop();
    if (m_run)
        m_run->Kill();
}
