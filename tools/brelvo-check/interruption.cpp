/*
 * Keeps the first termination signal in a flag and, on request, ends the process by that same
 * signal after flushing output and removing the private temporary folder.
 */
#include "interruption.h"

#include <csignal>
#include <cstdio>
#include <initializer_list>

#ifdef BRELVO_CHECK_GCMC
#include "gcmc/privatetempdir.h"
#endif

namespace {

volatile std::sig_atomic_t g_caught = 0;

extern "C" void NoteSignal(int signal)
{
    // Only the first signal is kept; a later one does not replace it.
    if (g_caught == 0)
        g_caught = signal;
}

} // namespace

void InstallInterruptionHandlers()
{
    struct sigaction action = {};
    action.sa_handler = NoteSignal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a waiting poll() or read() returns at once.
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaction(signal, &action, nullptr);
}

int CaughtSignal()
{
    return g_caught;
}

void EndIfInterrupted()
{
    const int signal = g_caught;
    if (signal == 0)
        return;
    std::fflush(stdout);
#ifdef BRELVO_CHECK_GCMC
    PrivateTempDir::ForProcess().Remove();
#endif
    // The default action is restored and the signal unblocked so that raise really ends the
    // process as that signal.
    std::signal(signal, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    std::raise(signal);
}
