// SPDX-License-Identifier: MIT
#include "platform/terminal/signals.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <exception>

namespace platform::terminal {
namespace {

volatile sig_atomic_t pendingSignal = 0;
volatile sig_atomic_t waitingForKey = 0;
volatile sig_atomic_t onWayOut = 0;

// What the handlers may touch: set before they can run, read with async-signal-safe calls.
struct EmergencyReset {
  std::atomic<bool> armed{false};
  int fd = -1;
  termios modes{};
  char bytes[512]{};
  std::size_t length = 0;
};
EmergencyReset emergency;

void ResetTerminalNow() {
  if (!emergency.armed.exchange(false)) return;
  ssize_t ignored = write(emergency.fd, emergency.bytes, emergency.length);
  (void)ignored;
  tcsetattr(emergency.fd, TCSANOW, &emergency.modes);
}

void DieBy(int signalNumber) {
  ResetTerminalNow();
  signal(signalNumber, SIG_DFL);
  raise(signalNumber);
}

void OnEndSignal(int signalNumber) {
  if (pendingSignal == 0) {
    pendingSignal = signalNumber;
    if (waitingForKey) onWayOut = 1;
    return;
  }
  // Signals often come in pairs (a hang-up from the shell and from the terminal; SIGTERM and
  // then SIGHUP from a service manager): no reason to cut short the way out that keeps the
  // user's samples.
  if (onWayOut || (signalNumber == SIGHUP && pendingSignal == SIGHUP)) return;
  DieBy(signalNumber);
}

// SA_RESETHAND: the raise, or the fault repeated on return, meets the default action.
void OnFatalSignal(int signalNumber) {
  ResetTerminalNow();
  raise(signalNumber);
}

void OnTerminate() {
  ResetTerminalNow();
  std::abort();
}

void Install(int signalNumber, void (*handler)(int), int flags) {
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  sigaction(signalNumber, &action, nullptr);
}

}  // namespace

int PendingSignal() { return pendingSignal; }

void BeginKeyWait() {
  waitingForKey = 1;
  if (pendingSignal != 0) onWayOut = 1;
}

void EndKeyWait() { waitingForKey = 0; }

void BeginWayOut() { onWayOut = 1; }

void InstallSignalHandlers() {
  for (int signalNumber : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) Install(signalNumber, OnEndSignal, 0);
  for (int signalNumber : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
    Install(signalNumber, OnFatalSignal, SA_RESETHAND);
  std::set_terminate(OnTerminate);
}

void ArmEmergencyReset(int fd, const termios& modes, const std::string& reset) {
  emergency.fd = fd;
  emergency.modes = modes;
  emergency.length = reset.size() < sizeof emergency.bytes ? reset.size() : 0;
  std::memcpy(emergency.bytes, reset.data(), emergency.length);
  emergency.armed = true;
}

void DisarmEmergencyReset() { emergency.armed = false; }

void RaisePendingSignal() {
  if (pendingSignal != 0) DieBy(pendingSignal);
}

}  // namespace platform::terminal
