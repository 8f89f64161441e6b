// SPDX-License-Identifier: MIT
// The display the program finds: colours or monochrome, and the screen-mode switch. The
// graphics screen is a bitmap of our own, so every switch succeeds, also without a terminal
// (the batch commands draw diagrams that no one sees).

#include "platform/graphics/graphics_screen.h"
#include "platform/terminal/terminal.h"
#include "platform/text_screen.h"

namespace platform {

using terminal::state;

int StartVideoMode() { return state.depth == terminal::ColourDepth::kNone ? 7 : 3; }

bool SetScreenMode(int mode) {
  if (mode < 0 || mode > 2) return false;
  state.screenMode = mode;
  if (mode != 0) {
    graphics::Begin();
    return true;
  }
  graphics::WriteNotice(graphics::End(), state.cells);
  terminal::LeaveGraphics();
  return true;
}

int ScreenMode() { return state.screenMode; }

}  // namespace platform
