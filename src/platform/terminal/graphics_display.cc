// The graphics screen in the terminal.

#include "platform/terminal/terminal.h"

namespace platform::terminal {

void PresentGraphics() {}

void LeaveGraphics() { RedrawAll(); }

}  // namespace platform::terminal
