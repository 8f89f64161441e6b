// SPDX-License-Identifier: MIT
#pragma once
// Keys as ncursesw reports them, turned into the program's key codes.

#include <cwchar>

namespace platform::terminal {

// The key code of what get_wch delivered: a function key (isKeyCode, ncursesw's KEY_ value)
// or a typed character. Keys the PC keyboard has no code for give kUnusableKey.
int KeyCodeOf(bool isKeyCode, wint_t value);

// Teaches ncursesw the number pad's sequences of application keypad mode (ESC O M for Enter,
// ESC O p..y for the digits, ...), which the program's keypad mode turns on but many terminal
// descriptions lack or read as Home, PgUp and the like: they then give Enter and the
// characters printed on the keys. Needs a started screen.
void DefineKeypadKeys();

}  // namespace platform::terminal
