// SPDX-License-Identifier: MIT
#pragma once
// The text screen as plain lines, left on the terminal when the program ends.

#include <string>

#include "platform/terminal/terminal.h"

namespace platform::terminal {

// Rows 1 up to the last row with a visible character, each without its trailing blanks and
// ended by "\n", in UTF-8 (the glyphs of code page 437, never a control code); empty when the
// screen is blank.
std::string FinalScreenText(const Cells& cells);

}  // namespace platform::terminal
