// SPDX-License-Identifier: MIT
#pragma once
// A character in a PC attribute as ncursesw draws it.

#include <cstdint>

#include "platform/terminal/ncurses_api.h"

namespace platform::terminal {

// The Unicode character in the colours of the attribute, for the terminal's colour depth.
cchar_t GlyphOf(char32_t character, uint8_t attribute);

}  // namespace platform::terminal
