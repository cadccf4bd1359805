// SIGINT, SIGTERM and SIGHUP while the checker runs: the handler only notes
// the signal; the compiler run and the interpreter look at the note between
// lines, stop, and the checker then cleans up (the compiler's process
// group ended, the private temporary folder removed) and ends by the same
// signal, as if it had not been caught.
#pragma once

void InstallInterruptionHandlers();

// The signal caught, or 0.
int CaughtSignal();

// Removes the private temporary folder, then ends the process by the signal
// caught (with its default action). Returns only when none was caught.
void EndIfInterrupted();
