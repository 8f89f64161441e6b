// The display the program finds: colours or monochrome, and the screen-mode switch. The
// terminal can always show the graphics modes, so every switch succeeds while it is in use.

#include "platform/screen.h"
#include "platform/terminal/terminal.h"

namespace platform {

using terminal::state;

int StartVideoMode() { return state.depth == terminal::ColourDepth::kNone ? 7 : 3; }

bool SetScreenMode(int mode) {
  if (!state.active || mode < 0 || mode > 2) return false;
  state.screenMode = mode;
  return true;
}

int ScreenMode() { return state.screenMode; }

}  // namespace platform
