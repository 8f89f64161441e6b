#pragma once
// The terminal restored on the ways out that do not pass Finish: signals and crashes.

#include <termios.h>

#include <string>

namespace platform::terminal {

// SIGTERM, SIGINT, SIGHUP or SIGQUIT once caught (0 before): the key wait then ends the
// program through InputEnded, so the normal way out restores the terminal. A second one (but
// a repeated SIGHUP), or a fatal signal, resets the terminal at once and ends the process by
// that signal.
int PendingSignal();

// Before ncursesw starts, so that it leaves these signals to us.
void InstallSignalHandlers();

// After the terminal's modes have been saved: what a crash sends to fd (`reset`) and the modes
// it puts back.
void ArmEmergencyReset(int fd, const termios& modes, const std::string& reset);
void DisarmEmergencyReset();

// Ends the process by the pending signal, if one was caught; the terminal must be restored.
void RaisePendingSignal();

}  // namespace platform::terminal
