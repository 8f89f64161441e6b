#pragma once
// Keys as ncursesw reports them, turned into the program's key codes.

#include <cwchar>

namespace platform::terminal {

// The key code of what get_wch delivered: a function key (isKeyCode, ncursesw's KEY_ value)
// or a typed character. Keys the PC keyboard has no code for give kUnusableKey.
int KeyCodeOf(bool isKeyCode, wint_t value);

}  // namespace platform::terminal
