// SPDX-License-Identifier: MIT
#pragma once
// SIGPIPE held back while a device or lp is written: a reader that went away is a failure of
// the printer, not the end of the program. A SIGPIPE raised meanwhile is discarded.

#include <signal.h>

#include <cerrno>
#include <ctime>

namespace platform::destination {

class PipeSignalHeld {
 public:
  PipeSignalHeld() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    sigprocmask(SIG_BLOCK, &pipe_, &previous_);
  }
  ~PipeSignalHeld() {
    int failure = errno;  // the write's, for the caller
    timespec none{0, 0};
    while (sigtimedwait(&pipe_, nullptr, &none) > 0) {
    }
    sigprocmask(SIG_SETMASK, &previous_, nullptr);
    errno = failure;
  }
  PipeSignalHeld(const PipeSignalHeld&) = delete;
  PipeSignalHeld& operator=(const PipeSignalHeld&) = delete;

 private:
  sigset_t pipe_;
  sigset_t previous_;
};

}  // namespace platform::destination
