// SPDX-License-Identifier: MIT
#pragma once
// The terminal restored on the ways out that do not pass Finish: signals and crashes.

#include <termios.h>

#include <string>

namespace platform::terminal {

// SIGTERM, SIGINT, SIGHUP or SIGQUIT once caught (0 before): the key wait then ends the
// program through InputEnded, so the normal way out restores the terminal. A second one (but
// a repeated SIGHUP) while the program is busy elsewhere, or a fatal signal, resets the
// terminal at once and ends the process by that signal. Once the program is on its way out
// (the first came while it waited for a key, or the way out has begun), every further one
// waits for the way out, which keeps unsaved samples; only SIGKILL cuts it short.
int PendingSignal();

// Around a wait for a key: a signal that comes then ends the program at once by its way out.
void BeginKeyWait();
void EndKeyWait();

// The program takes its way out (InputEnded is thrown).
void BeginWayOut();

// Before ncursesw starts, so that it leaves these signals to us.
void InstallSignalHandlers();

// After the terminal's modes have been saved: what a crash sends to fd (`reset`) and the modes
// it puts back.
void ArmEmergencyReset(int fd, const termios& modes, const std::string& reset);
void DisarmEmergencyReset();

// Ends the process by the pending signal, if one was caught; the terminal must be restored.
void RaisePendingSignal();

}  // namespace platform::terminal
