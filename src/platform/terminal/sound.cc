// SPDX-License-Identifier: MIT
// Both tones are the terminal bell: a terminal has no speaker of its own.

#include "platform/sound.h"
#include "platform/terminal/ncurses_api.h"
#include "platform/terminal/terminal.h"

namespace platform {

void Play(Sound /*sound*/) {
  if (terminal::state.active) beep();
}

}  // namespace platform
