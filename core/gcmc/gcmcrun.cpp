/*
 * Drives one compiler run from Start to its end. Start makes the temporary output and starts the
 * compiler, ReadPendingOutput turns output lines into messages, and PollEnd, polled or looped by
 * Wait, reaps the compiler and calls Finish, which commits or discards the temporary file.
 * m_ending records why a run was cut short, by Stop or a limit; the first cause recorded is the
 * one Finish reports. The limits are kept by EnforceLimits, which PollEnd calls on each poll.
 */
#include "gcmc/gcmcrun.h"

#include <sys/stat.h>

#include <wx/translation.h>

std::string FillText(const std::string& format, const std::string& value)
{
    // Only the first "%s" is filled; a translation without one is used as it is.
    const std::size_t at = format.find("%s");
    if (at == std::string::npos)
        return format;
    return format.substr(0, at) + value + format.substr(at + 2);
}

bool GcmcRun::Start(const GcmcCommandRequest& request, const GcmcTranslate& translate, std::string* error,
                    const GcmcLimits& limits)
{
    m_limits = limits;
    // Each Start resets the ending and the clocks, so the object can run again.
    m_ending = Ending::kNone;
    m_started = m_nextSizeLook = std::chrono::steady_clock::now();
    std::string why;
    if (!m_output.Create(request.output, &why)) {
        if (error)
            *error = FillText(translate(wxTRANSLATE("Can not create the output file: %s")), why);
        return false;
    }
    GcmcCommandRequest temporary = request;
    // The compiler writes the temporary file; only Finish moves it onto the real output.
    temporary.output = m_output.Path();
    m_command = BuildGcmcCommand(temporary);
    // Fresh parsers for each run, one per stream, so no continued message carries over from an
    // earlier run.
    for (GcmcOutputParser& parser : m_parsers)
        parser = m_userSourceSet ? GcmcOutputParser(m_userSource) : GcmcOutputParser();
    if (!m_process.Start(m_command.arguments, m_command.workingDir, &why)) {
        // The temporary file made above is removed, as no compiler ran to fill it.
        m_output.Discard();
        if (error)
            *error = FillText(translate(wxTRANSLATE("Can not start the GCMC compiler: %s")), why);
        return false;
    }
    return true;
}

std::string GcmcRun::CommandLine() const
{
    std::vector<std::string> shown = m_command.arguments;
    const std::string& temporary = m_output.Path();
    // Both the full temporary path and, when the output lies beside the source, its bare name are
    // mapped back to the real output.
    for (std::string& argument : shown) {
        // Beside the source the compiler gets the bare name.
        if (argument == temporary)
            argument = m_output.OutputPath();
        else if (!temporary.empty() && argument == NameOf(temporary))
            argument = NameOf(m_output.OutputPath());
    }
    return ShellCommandLine(shown);
}

void GcmcRun::Stop()
{
    if (!m_process.IsRunning())
        return;
    // A limit already hit stays the reason, so its message is still given.
    if (m_ending == Ending::kNone)
        m_ending = Ending::kStopped;
    m_process.KillGroup();
}

bool GcmcRun::OutputTooLarge() const
{
    struct stat st;
    return m_limits.maxOutputBytes > 0 && ::stat(m_output.Path().c_str(), &st) == 0 &&
           static_cast<std::uint64_t>(st.st_size) > m_limits.maxOutputBytes;
}

bool GcmcRun::EnforceLimits()
{
    // Once an ending is recorded the kill has been sent, so it is not sent again.
    if (!m_process.IsRunning() || m_ending != Ending::kNone)
        return false;
    const auto now = std::chrono::steady_clock::now();
    if (m_limits.timeoutSeconds > 0 && now - m_started >= std::chrono::seconds(m_limits.timeoutSeconds)) {
        m_ending = Ending::kTimedOut;
        m_process.KillGroup();
        return true;
    }
    // A look at the file's size some ten times a second is enough: the
    // limit is far above what a real program writes.
    if (m_limits.maxOutputBytes > 0 && now >= m_nextSizeLook) {
        // The next stat comes no sooner than 100 ms later, however often this is polled.
        m_nextSizeLook = now + std::chrono::milliseconds(100);
        if (OutputTooLarge()) {
            m_ending = Ending::kOutputTooLarge;
            m_process.KillGroup();
            return true;
        }
    }
    return false;
}

int GcmcRun::ReadPendingOutput(std::vector<GcmcMessage>& messages, int maxLines)
{
    int read = 0;
    std::string line;
    for (ChildProcess::Stream stream : {ChildProcess::kStdout, ChildProcess::kStderr}) {
        // Standard output first, then standard error, each capped at maxLines; each stream has its
        // own parser, so a continued message stays with its own stream.
        for (int n = 0; n < maxLines && m_process.ReadLine(stream, line); ++n, ++read)
            messages.push_back(m_parsers[stream].Parse(PrintableLine(line)));
    }
    return read;
}

bool GcmcRun::PollEnd(bool& success, std::vector<GcmcMessage>& ending, const GcmcTranslate& translate)
{
    // The limits are looked at before the exit, so a run a limit has just ended is reported as
    // such.
    EnforceLimits();
    ChildExit exit;
    if (!m_process.PollExit(exit))
        return false;
    success = Finish(exit, ending, translate);
    return true;
}

bool GcmcRun::Wait(const std::function<void(const GcmcMessage&)>& sink, const GcmcTranslate& translate,
                   const std::function<bool()>& cancelled)
{
    std::vector<GcmcMessage> messages;
    const auto handOver = [&] {
        for (const GcmcMessage& m : messages)
            sink(m);
        messages.clear();
    };
    for (;;) {
        // A flood of lines is read in rounds, so that the end, the limits
        // and a cancel are looked at all the same.
        const int lines = ReadPendingOutput(messages, 500);
        handOver();
        if (cancelled && cancelled())
            Stop();
        bool success = false;
        std::vector<GcmcMessage> ending;
        if (PollEnd(success, ending, translate)) {
            // After the end every remaining line is drained, one per call until none is left, and
            // the ending lines come after them.
            while (ReadPendingOutput(messages)) {
            }
            messages.insert(messages.end(), ending.begin(), ending.end());
            handOver();
            return success;
        }
        // When no line came, it waits briefly for output instead of polling again at once.
        if (lines == 0)
            m_process.WaitForOutput(50);
    }
}

bool GcmcRun::Finish(const ChildExit& exit, std::vector<GcmcMessage>& ending, const GcmcTranslate& translate)
{
    // A stopped run adds no line, as the user asked for the end; every recorded ending discards
    // the output.
    if (m_ending != Ending::kNone) {
        m_output.Discard();
        // The limit is shown in MB by shifting out 20 bits: the default 512 << 20 gives "512".
        if (m_ending == Ending::kOutputTooLarge)
            ending.push_back({2, -1,
                              FillText(translate(wxTRANSLATE("The GCMC compiler wrote more than %s MB and was "
                                                             "stopped.")),
                                       std::to_string(m_limits.maxOutputBytes >> 20))});
        else if (m_ending == Ending::kTimedOut)
            ending.push_back({2, -1,
                              FillText(translate(wxTRANSLATE("The GCMC compiler ran longer than %s s and was "
                                                             "stopped.")),
                                       std::to_string(m_limits.timeoutSeconds))});
        return false;
    }
    if (exit.signalled) {
        m_output.Discard();
        ending.push_back(
            {2, -1, FillText(translate(wxTRANSLATE("The GCMC compiler was ended by %s.")), SignalName(exit.signal))});
        return false;
    }
    // A failing exit code adds no line: the compiler's own messages say why.
    if (exit.code != 0) {
        m_output.Discard();
        return false;
    }
    // Written in full before a look at its size came.
    if (OutputTooLarge()) {
        // The recursive call then takes the first branch, which discards the file and adds the
        // limit's message.
        m_ending = Ending::kOutputTooLarge;
        return Finish(exit, ending, translate);
    }
    std::string why;
    // Only a successful commit counts as success.
    if (!m_output.Commit(&why)) {
        ending.push_back({2, -1, FillText(translate(wxTRANSLATE("Can not replace the output file: %s")), why)});
        return false;
    }
    return true;
}
