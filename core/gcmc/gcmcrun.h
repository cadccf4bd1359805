// One run of the GCMC compiler: it writes into a temporary file beside the
// output, its output lines are read without blocking and parsed into
// messages, and at its end the temporary file replaces the output only when
// the compiler succeeded. Shared by the editor's worker, which polls it from
// a timer, and by the command-line checker, which waits for it.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "gcmc/childprocess.h"
#include "gcmc/gcmccommand.h"
#include "gcmc/gcmcoutputparser.h"
#include "gcmc/temporaryoutput.h"

// Translates an English catalog key.
using GcmcTranslate = std::function<std::string(const char*)>;

// What one run may take before the compiler is ended with an error.
struct GcmcLimits {
    static constexpr std::uint64_t kDefaultOutputBytes = 512ull << 20;
    std::uint64_t maxOutputBytes = kDefaultOutputBytes; // 0: no limit
    int timeoutSeconds = 0;                             // 0: no limit
};

class GcmcRun {
public:
    GcmcRun() = default;
    // A compiler still running is killed with its process group.
    ~GcmcRun() = default;

    // Creates the temporary output and starts the compiler; request.output
    // is the real output. False, with error set to one line for the output
    // pane, when the temporary file cannot be made or the compiler cannot
    // be started.
    bool Start(const GcmcCommandRequest& request, const GcmcTranslate& translate, std::string* error,
               const GcmcLimits& limits = GcmcLimits());

    // The command as run, quoted for a shell, with the real output in place
    // of the temporary file the compiler writes.
    std::string CommandLine() const;
    const GcmcCommand& Command() const { return m_command; }
    const std::string& OutputPath() const { return m_output.OutputPath(); }

    // Reads at most maxLines lines from standard output, then at most as
    // many from standard error, each parsed into a message appended to
    // messages. The number of lines read (0 when neither stream had one).
    int ReadPendingOutput(std::vector<GcmcMessage>& messages, int maxLines = 1);

    // True once the compiler has ended; then success tells whether the
    // output was replaced, and ending holds the lines to add before the
    // summary (a signal, a failed rename). The pending output is left to
    // ReadPendingOutput.
    bool PollEnd(bool& success, std::vector<GcmcMessage>& ending, const GcmcTranslate& translate);
    // Waits for the end, handing every message to sink as it comes; the
    // limits are kept on the way, and cancelled (when given) is asked
    // between reads: true stops the compiler.
    bool Wait(const std::function<void(const GcmcMessage&)>& sink, const GcmcTranslate& translate,
              const std::function<bool()>& cancelled = nullptr);

    bool IsRunning() const { return m_process.IsRunning(); }
    // The user's document, before Start: only the compiler's messages
    // about that file keep their line (see GcmcOutputParser); empty: none.
    // Without a call every message keeps its line.
    void SetUserSource(const std::string& source)
    {
        m_userSource = source;
        m_userSourceSet = true;
    }

    // Ends the compiler because the user asked: its end is no error.
    void Stop();
    // Whether the run ended, or is ending, because of Stop.
    bool Stopped() const { return m_ending == Ending::kStopped; }
    // Ends the compiler once it has written more than the output limit or
    // run longer than the time limit. True when it did so now.
    bool EnforceLimits();

private:
    enum class Ending { kNone, kStopped, kOutputTooLarge, kTimedOut };

    bool Finish(const ChildExit& exit, std::vector<GcmcMessage>& ending, const GcmcTranslate& translate);
    // The temporary output is past the size limit.
    bool OutputTooLarge() const;

    GcmcLimits m_limits;
    std::string m_userSource;
    bool m_userSourceSet = false;
    Ending m_ending = Ending::kNone;
    std::chrono::steady_clock::time_point m_started;
    std::chrono::steady_clock::time_point m_nextSizeLook;
    GcmcCommand m_command;
    TemporaryOutput m_output;
    ChildProcess m_process;
    GcmcOutputParser m_parsers[2];
};

// printf-style "%s" filling for the translated texts of the run.
std::string FillText(const std::string& format, const std::string& value);
