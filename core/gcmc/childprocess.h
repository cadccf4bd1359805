// A child program run without a shell, in a process group of its own, with
// its standard output and error read through pipes without ever blocking the
// caller. Killing it ends the whole group, so programs it started end too.
// Used from one thread at a time.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

struct ChildExit {
    bool signalled = false;
    int code = 0;   // exit status when not signalled
    int signal = 0; // the ending signal when signalled

    bool Success() const { return !signalled && code == 0; }
};

class ChildProcess {
public:
    enum Stream { kStdout = 0, kStderr = 1 };

    ChildProcess() = default;
    // A child still running is killed with its group and reaped.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts arguments[0] (a path; PATH is not searched) with the other
    // arguments, in workingDir, with standard input from /dev/null and the
    // inherited environment. False, with error set, when it cannot start.
    bool Start(const std::vector<std::string>& arguments, const std::string& workingDir, std::string* error);

    // Started and not yet reaped.
    bool IsRunning() const { return m_pid > 0; }
    pid_t Pid() const { return m_pid; }

    // A line longer than this is cut there, marked with kCutMark, and the
    // rest of it up to its line end is dropped: whatever the child writes,
    // a stream holds at most about this much besides a read chunk.
    static constexpr std::size_t kMaxLineBytes = 64 * 1024;
    static constexpr const char* kCutMark = " [line cut]";

    // Takes one line of the stream (without its line end), reading what the
    // pipe holds without waiting (at most up to the next line end or a
    // line's length). When the stream has ended, its last unterminated
    // text counts as a line. False when no line is there.
    bool ReadLine(Stream stream, std::string& line);
    // Whether the stream has ended and every line was taken.
    bool StreamDone(Stream stream) const;

    // Waits up to timeoutMs for output to arrive on a stream still open.
    void WaitForOutput(int timeoutMs);

    // True, with exit filled, once the child has ended (reaps it).
    bool PollExit(ChildExit& exit);
    // Waits for the end, reading the output meanwhile into the line buffers
    // (without bound: for children whose output is known to be small).
    ChildExit WaitExit();

    // Sends SIGKILL to the child's process group while the child is running.
    void KillGroup();

    // The last exit, after PollExit or WaitExit returned it.
    const ChildExit& LastExit() const { return m_exit; }

private:
    struct Pipe {
        int fd = -1;
        std::string buffer;
        std::size_t start = 0;   // the first byte not yet taken
        std::size_t scanned = 0; // no line end in [start, scanned)
        bool dropping = false;   // the rest of a cut line is being dropped
        bool ended = true;

        std::size_t Pending() const { return buffer.size() - start; }
        // The next line end at or after start, or npos.
        std::size_t FindLineEnd();
        void Reset();
    };

    // Reads what the pipe holds; bounded: only until a line end or a whole
    // line's length is pending.
    void Fill(Pipe& pipe, bool bounded = true);
    void ClosePipes();

    pid_t m_pid = -1;
    Pipe m_pipes[2];
    ChildExit m_exit;
};

// "SIGSEGV" and the like for the usual signals, else "signal N".
std::string SignalName(int signal);
