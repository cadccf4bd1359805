/*
 * Runs a program as a child in a process group of its own, with stdin from /dev/null and stdout
 * and stderr on nonblocking pipes, and hands out its output line by line. Start spawns the child.
 * ReadLine, StreamDone and WaitForOutput let a caller poll both streams without blocking. PollExit
 * or WaitExit reaps the child and records its exit, and KillGroup ends its whole group. Each Pipe
 * keeps a buffer with a start offset past the lines already taken and a scan offset, so a partial
 * line is not searched twice. A line longer than kMaxLineBytes comes out cut, with kCutMark, and
 * its rest is dropped.
 */
#include "gcmc/childprocess.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

std::string ErrorText(const char* what, int err)
{
    return std::string(what) + ": " + std::strerror(err);
}

ChildExit ExitOf(int status)
{
    ChildExit exit;
    // A stopped or otherwise unmatched status leaves the default ChildExit.
    if (WIFSIGNALED(status)) {
        exit.signalled = true;
        exit.signal = WTERMSIG(status);
    } else if (WIFEXITED(status)) {
        exit.code = WEXITSTATUS(status);
    }
    return exit;
}

// Spawn attributes and file actions, destroyed on every path out.
struct SpawnSetup {
    posix_spawnattr_t attr;
    posix_spawn_file_actions_t actions;
    SpawnSetup()
    {
        posix_spawnattr_init(&attr);
        posix_spawn_file_actions_init(&actions);
    }
    ~SpawnSetup()
    {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attr);
    }
};

} // namespace

ChildProcess::~ChildProcess()
{
    // The group is killed first so that waitpid cannot block on a child that keeps running; the
    // loop retries only when a signal interrupts it.
    if (m_pid > 0) {
        KillGroup();
        int status = 0;
        while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
        }
        m_pid = -1;
    }
    ClosePipes();
}

void ChildProcess::ClosePipes()
{
    for (Pipe& pipe : m_pipes) {
        if (pipe.fd >= 0)
            ::close(pipe.fd);
        pipe.fd = -1;
    }
}

bool ChildProcess::Start(const std::vector<std::string>& arguments, const std::string& workingDir, std::string* error)
{
    // Refuses before touching the pipes, so a running child's pipes stay open.
    if (m_pid > 0 || arguments.empty()) {
        if (error)
            *error = arguments.empty() ? "no program" : "already running";
        return false;
    }
    ClosePipes();
    int fds[2][2] = {{-1, -1}, {-1, -1}};
    for (auto& fd : fds) {
        // O_CLOEXEC keeps the pipe ends from passing into the child through exec; the dup2 actions
        // make new descriptors 1 and 2 that lack the flag. If a pipe fails, every end opened so
        // far is closed; ends never opened are still -1.
        if (::pipe2(fd, O_CLOEXEC) != 0) {
            const int err = errno;
            for (auto& f : fds)
                for (int end : f)
                    if (end >= 0)
                        ::close(end);
            if (error)
                *error = ErrorText("pipe", err);
            return false;
        }
    }

    SpawnSetup setup;
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    // In the child these signals go back to their default action and the mask is emptied, so the
    // child keeps no handler or block it would otherwise inherit.
    for (int s : {SIGPIPE, SIGINT, SIGTERM, SIGQUIT, SIGHUP, SIGCHLD, SIGUSR1, SIGUSR2})
        sigaddset(&defaults, s);
    posix_spawnattr_setflags(&setup.attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    // Group 0 makes a new group whose id is the child's pid, which is the group KillGroup signals
    // as -m_pid.
    posix_spawnattr_setpgroup(&setup.attr, 0);
    posix_spawnattr_setsigmask(&setup.attr, &none);
    posix_spawnattr_setsigdefault(&setup.attr, &defaults);
    posix_spawn_file_actions_addopen(&setup.actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&setup.actions, fds[kStdout][1], 1);
    posix_spawn_file_actions_adddup2(&setup.actions, fds[kStderr][1], 2);
    if (!workingDir.empty())
        posix_spawn_file_actions_addchdir_np(&setup.actions, workingDir.c_str());

    std::vector<char*> argv;
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    pid_t pid = -1;
    // The parent closes its write ends whatever the result, so it holds only read ends and reads
    // reach end of file once no process holds a write end.
    const int rc = ::posix_spawn(&pid, arguments[0].c_str(), &setup.actions, &setup.attr, argv.data(), environ);
    ::close(fds[kStdout][1]);
    ::close(fds[kStderr][1]);
    if (rc != 0) {
        ::close(fds[kStdout][0]);
        ::close(fds[kStderr][0]);
        if (error)
            *error = ErrorText(arguments[0].c_str(), rc);
        return false;
    }
    m_pid = pid;
    m_exit = ChildExit();
    for (int s = 0; s < 2; ++s) {
        m_pipes[s].fd = fds[s][0];
        // Reset clears any buffer and dropping state left from an earlier run.
        m_pipes[s].Reset();
        m_pipes[s].ended = false;
        ::fcntl(m_pipes[s].fd, F_SETFL, ::fcntl(m_pipes[s].fd, F_GETFL) | O_NONBLOCK);
    }
    return true;
}

std::size_t ChildProcess::Pipe::FindLineEnd()
{
    // The search resumes at scanned, so repeated calls on a growing partial line skip bytes
    // already searched. scanned stops on a found newline, so the next search finds it again.
    const std::size_t at = buffer.find('\n', std::max(start, scanned));
    scanned = at == std::string::npos ? buffer.size() : at;
    return at;
}

void ChildProcess::Pipe::Reset()
{
    buffer.clear();
    start = scanned = 0;
    dropping = false;
}

void ChildProcess::Fill(Pipe& pipe, bool bounded)
{
    if (pipe.fd < 0)
        return;
    // Taken lines are dropped from the front once they are most of the
    // buffer, so that each byte is moved a bounded number of times.
    if (pipe.start > 0 && pipe.start >= pipe.buffer.size() / 2) {
        // For example, with start 600 in a 1000-byte buffer, 600 bytes are erased and both offsets
        // shift down by 600.
        pipe.buffer.erase(0, pipe.start);
        pipe.scanned -= std::min(pipe.scanned, pipe.start);
        pipe.start = 0;
    }
    char chunk[16384];
    for (;;) {
        // A bounded fill stops once a whole line or more than kMaxLineBytes is pending, so one
        // ReadLine does not read without end; WaitExit fills unbounded to drain the pipes.
        if (bounded && (pipe.Pending() > kMaxLineBytes || pipe.FindLineEnd() != std::string::npos))
            return;
        const ssize_t n = ::read(pipe.fd, chunk, sizeof chunk);
        if (n > 0) {
            pipe.buffer.append(chunk, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // EAGAIN only means nothing can be read now. End of file or any other error closes the
        // pipe and marks it ended.
        if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
            ::close(pipe.fd);
            pipe.fd = -1;
            pipe.ended = true;
        }
        return;
    }
}

bool ChildProcess::ReadLine(Stream stream, std::string& line)
{
    Pipe& pipe = m_pipes[stream];
    for (;;) {
        std::size_t newline = pipe.FindLineEnd();
        if (newline == std::string::npos) {
            Fill(pipe);
            newline = pipe.FindLineEnd();
        }
        // Overlong means more than kMaxLineBytes pending with no newline, or a newline farther
        // than kMaxLineBytes past start.
        const bool overlong =
            newline == std::string::npos ? pipe.Pending() > kMaxLineBytes : newline - pipe.start > kMaxLineBytes;
        if (overlong && !pipe.dropping) {
            // Cut before a UTF-8 continuation byte, not inside a character.
            std::size_t end = pipe.start + kMaxLineBytes;
            // Backs up over bytes of the form 10xxxxxx, so the cut falls on the first byte of a
            // character.
            while (end > pipe.start && (static_cast<unsigned char>(pipe.buffer[end]) & 0xC0) == 0x80)
                --end;
            line.assign(pipe.buffer, pipe.start, end - pipe.start);
            line += kCutMark;
            // With no newline yet, the whole buffer is discarded and dropping is set, so the rest
            // of this line is skipped as it arrives.
            if (newline == std::string::npos) {
                pipe.Reset();
                pipe.dropping = true; // the rest, up to its line end
            } else {
                pipe.start = newline + 1;
            }
            return true;
        }
        // Still no line end while dropping: what arrived is discarded. If the pipe has ended, the
        // cut line's tail will never come, so dropping is cleared.
        if (newline == std::string::npos && pipe.dropping) {
            pipe.Reset();
            pipe.dropping = true;
            if (pipe.ended)
                pipe.dropping = false;
            return false;
        }
        if (newline == std::string::npos) {
            // A last line without a newline is given only after the pipe has ended; before that,
            // the caller waits for more.
            if (!pipe.ended || pipe.Pending() == 0)
                return false;
            line.assign(pipe.buffer, pipe.start, std::string::npos);
            pipe.Reset();
        } else {
            const bool dropped = pipe.dropping;
            line.assign(pipe.buffer, pipe.start, newline - pipe.start);
            pipe.start = newline + 1;
            pipe.dropping = false;
            // This newline ends a line whose first part was already given with kCutMark, so the
            // tail is discarded and the loop looks for the next line.
            if (dropped)
                continue; // the end of a line already given, cut
        }
        // A trailing carriage return is removed, so CRLF output reads like LF.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        return true;
    }
}

bool ChildProcess::StreamDone(Stream stream) const
{
    // A stream is done only after its pipe has ended and every buffered byte has been taken.
    return m_pipes[stream].ended && m_pipes[stream].Pending() == 0;
}

void ChildProcess::WaitForOutput(int timeoutMs)
{
    pollfd fds[2];
    nfds_t n = 0;
    for (const Pipe& pipe : m_pipes)
        if (pipe.fd >= 0)
            fds[n++] = pollfd{pipe.fd, POLLIN, 0};
    // With no open pipe, poll has nothing to wait on; the sleep keeps a caller's polling loop from
    // spinning.
    if (n == 0) {
        if (timeoutMs > 0)
            ::usleep(static_cast<useconds_t>(timeoutMs) * 1000);
        return;
    }
    ::poll(fds, n, timeoutMs);
}

bool ChildProcess::PollExit(ChildExit& exit)
{
    if (m_pid <= 0)
        return false;
    int status = 0;
    pid_t r;
    do {
        r = ::waitpid(m_pid, &status, WNOHANG);
    } while (r < 0 && errno == EINTR);
    if (r == 0)
        return false;
    m_pid = -1;
    // A waitpid error still marks the child gone, and a fixed ChildExit is recorded as its exit.
    m_exit = r > 0 ? ExitOf(status) : ChildExit{false, 127, 0};
    exit = m_exit;
    return true;
}

ChildExit ChildProcess::WaitExit()
{
    ChildExit exit;
    // Between checks it waits up to 20 ms for output and drains all of it, so a child blocked
    // writing to a full pipe can go on and exit.
    while (!PollExit(exit)) {
        // No child is running, because none was started or it was already reaped, so the recorded
        // exit is returned.
        if (m_pid <= 0)
            return m_exit;
        WaitForOutput(20);
        for (Pipe& pipe : m_pipes)
            Fill(pipe, false);
    }
    return exit;
}

void ChildProcess::KillGroup()
{
    // A negative pid sends SIGKILL to every process in the child's group, including processes the
    // child started.
    if (m_pid > 0)
        ::kill(-m_pid, SIGKILL);
}

std::string SignalName(int signal)
{
    switch (signal) {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGABRT:
        return "SIGABRT";
    case SIGKILL:
        return "SIGKILL";
    case SIGTERM:
        return "SIGTERM";
    case SIGBUS:
        return "SIGBUS";
    case SIGFPE:
        return "SIGFPE";
    case SIGILL:
        return "SIGILL";
    case SIGINT:
        return "SIGINT";
    case SIGPIPE:
        return "SIGPIPE";
    default:
        // Other signals are shown by their number.
        return "signal " + std::to_string(signal);
    }
}
