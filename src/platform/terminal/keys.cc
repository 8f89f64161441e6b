// SPDX-License-Identifier: MIT
// The key poll and the wait for input.

#include <poll.h>
#include <sys/ioctl.h>

#include <cerrno>

#include "platform/keys.h"
#include "platform/terminal/key_map.h"
#include "platform/terminal/ncurses_api.h"
#include "platform/terminal/signals.h"
#include "platform/terminal/terminal.h"
#include "platform/text_screen.h"

namespace platform {
namespace {

using terminal::state;

constexpr int kWaitMilliseconds = 10;

[[noreturn]] void EndInput() {
  terminal::BeginWayOut();
  throw InputEnded();
}

void ThrowIfEnded() {
  if (!state.active || terminal::PendingSignal() != 0) EndInput();
}

// Marks a wait for a key while it lasts.
struct KeyWait {
  KeyWait() { terminal::BeginKeyWait(); }
  ~KeyWait() { terminal::EndKeyWait(); }
  KeyWait(const KeyWait&) = delete;
  KeyWait& operator=(const KeyWait&) = delete;
};

}  // namespace

int PollKey() {
  KeyWait wait;
  ThrowIfEnded();
  for (;;) {
    wint_t value = 0;
    int status = wget_wch(stdscr, &value);
    if (status == ERR) return kNoKey;
    bool isKeyCode = status == KEY_CODE_YES;
    if (isKeyCode && value == KEY_RESIZE) {
      terminal::RedrawAll();
      continue;
    }
    // While the terminal is too small the user sees only the message: keys typed blind
    // would act on a screen nobody sees.
    if (!terminal::SizeUsable()) continue;
    return terminal::KeyCodeOf(isKeyCode, value);
  }
}

void WaitForInput() {
  KeyWait wait;
  Present();
  ThrowIfEnded();
  pollfd input{state.inputFd, POLLIN, 0};
  ++state.waits.polls;
  int ready = poll(&input, 1, kWaitMilliseconds);
  if (ready < 0) {
    if (errno == EINTR) {
      ThrowIfEnded();
      return;
    }
    EndInput();
  }
  if (ready == 0) {
    ++state.waits.timeouts;
    return;
  }
  if ((input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) EndInput();
  // Readable with nothing to read is the end of the input.
  int waiting = 0;
  if (ioctl(state.inputFd, FIONREAD, &waiting) == 0 && waiting == 0) EndInput();
}

}  // namespace platform
