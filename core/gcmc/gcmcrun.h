// One run of the GCMC compiler: it writes into a temporary file beside the
// output, its output lines are read without blocking and parsed into
// messages, and at its end the temporary file replaces the output only when
// the compiler succeeded. Shared by the editor's worker, which polls it from
// a timer, and by the command-line checker, which waits for it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "gcmc/childprocess.h"
#include "gcmc/gcmccommand.h"
#include "gcmc/gcmcoutputparser.h"
#include "gcmc/temporaryoutput.h"

// Translates an English catalog key.
using GcmcTranslate = std::function<std::string(const char*)>;

class GcmcRun {
public:
    GcmcRun() = default;
    // A compiler still running is killed with its process group.
    ~GcmcRun() = default;

    // Creates the temporary output and starts the compiler; request.output
    // is the real output. False, with error set to one line for the output
    // pane, when the temporary file cannot be made or the compiler cannot
    // be started.
    bool Start(const GcmcCommandRequest& request, const GcmcTranslate& translate,
               std::string* error);

    // The command as run, quoted for a shell.
    std::string CommandLine() const { return ShellCommandLine(m_command.arguments); }
    const GcmcCommand& Command() const { return m_command; }
    const std::string& OutputPath() const { return m_output.OutputPath(); }

    // Reads at most one line from standard output, then at most one from
    // standard error, each parsed into a message appended to messages.
    // False when neither stream had a line.
    bool ReadPendingOutput(std::vector<GcmcMessage>& messages);

    // True once the compiler has ended; then success tells whether the
    // output was replaced, and ending holds the lines to add before the
    // summary (a signal, a failed rename). The pending output is left to
    // ReadPendingOutput.
    bool PollEnd(bool& success, std::vector<GcmcMessage>& ending, const GcmcTranslate& translate);
    // Waits for the end, collecting every message on the way.
    bool Wait(std::vector<GcmcMessage>& messages, const GcmcTranslate& translate);

    bool IsRunning() const { return m_process.IsRunning(); }
    void Kill() { m_process.KillGroup(); }

private:
    bool Finish(const ChildExit& exit, std::vector<GcmcMessage>& ending,
                const GcmcTranslate& translate);

    GcmcCommand m_command;
    TemporaryOutput m_output;
    ChildProcess m_process;
    GcmcOutputParser m_parsers[2];
};

// printf-style "%s" filling for the translated texts of the run.
std::string FillText(const std::string& format, const std::string& value);
