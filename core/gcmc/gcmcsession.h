// A page's GCMC compiler slot: starts a run with its start line and command
// line, reads the compiler's output at every watchdog tick, asks once a
// minute whether to kill a long run, and at the end adds the mode's summary
// and hands a good output to the page. The page's worker drives it from a
// 100 ms timer on the GUI thread; nothing here uses the toolkit's GUI.
#pragma once

#include <memory>
#include <string>

#include "gcmc/gcmcrequest.h"
#include "gcmc/gcmcrun.h"
#include "gcmc/gcmcrunmode.h"
#include "gcmc/gcmcwatchdog.h"

struct PostprocessingDefinition;

// What the session needs from the page.
class IGcmcSessionHost {
public:
    virtual ~IGcmcSessionHost() = default;
    virtual void ClearOutput() = 0;
    // text is UTF-8; line -1 when the message has none.
    virtual void AppendOutput(int level, const std::string& text, int line) = 0;
    virtual void StartBusy() = 0;
    virtual void StopBusy() = 0;
    // The one-minute question; true kills the compiler.
    virtual bool AskKillCompiler() = 0;
    // The run of mode ended without error and wrote output.
    virtual void UseOutput(GcmcRunMode mode, const std::string& output) = 0;
    // The run of mode ended with errors (or was killed); its output is not
    // used.
    virtual void RunFailed(GcmcRunMode mode) { (void)mode; }
    virtual std::string Translate(const char* english) = 0;
};

class GcmcSession {
public:
    explicit GcmcSession(IGcmcSessionHost& host, GcmcWatchdog::Clock clock = std::chrono::steady_clock::now);
    // A compiler still running is killed with its group; its end is not
    // reported.
    ~GcmcSession();

    // Clears the output and starts the compiler on source for output, unless
    // the source or the compiler is missing or a compiler already runs.
    // macro: the name of the macro whose source it is, or empty. The
    // compiler's messages about a macro's source (or the library it
    // includes) name the macro, and their line numbers go into their text:
    // they are no lines of the page's document.
    void Execute(const std::string& source, const std::string& output, const std::string& defines, GcmcRunMode mode,
                 bool withPrologue, const GcmcEnvironment& environment, const PostprocessingDefinition& definition,
                 const std::string& compilerHint, const std::string& macro = std::string());

    // A compiler process exists (until its end has been handled).
    bool HasProcess() const { return m_run != nullptr; }
    // Whether the timer must tick: a process exists.
    bool NeedsTicks() const { return HasProcess(); }
    bool WatchdogRunning() const { return m_watchdog.IsRunning(); }

    // What the output pane shows of one run: past these, one line says
    // that further output is not shown (the compiler's output is still
    // read, and its end and errors still count).
    static constexpr int kShownErrors = 100;
    static constexpr int kShownWarnings = 100;
    static constexpr int kShownMessages = 1000;
    // What one tick reads at most, so that a flood of lines never holds
    // the window's thread.
    static constexpr int kLinesPerTick = 2000;
    static constexpr int kFloodLines = 256;
    static constexpr std::chrono::milliseconds kTimePerTick{5};

    // Reads at most maxLines lines of each output stream into the output;
    // the number read.
    int ReadPendingOutput(int maxLines = 1);
    // The timer's tick: reads the pending output (a slice of it), handles
    // the compiler's end, and asks the kill question when it is due. True
    // when the slice was used up and more output may wait: the next tick
    // should come soon.
    bool Tick();
    // Stop and page close: the watchdog stops and the compiler's group is
    // killed; the end ("... stopped.", no error) is handled at a following
    // tick.
    void Kill();

    // The limits of the following runs (output size).
    void SetLimits(const GcmcLimits& limits) { m_limits = limits; }

private:
    void HandleEnd(bool success, const std::vector<GcmcMessage>& ending);
    void Append(const GcmcMessage& message);

    IGcmcSessionHost& m_host;
    GcmcWatchdog m_watchdog;
    GcmcLimits m_limits;
    std::unique_ptr<GcmcRun> m_run;
    GcmcRunMode m_mode = kGcmcCheck;
    std::string m_output;
    int m_errors = 0, m_warnings = 0, m_messages = 0;
    bool m_capped = false;
    std::string m_macro; // the macro of the run, see Execute
};
