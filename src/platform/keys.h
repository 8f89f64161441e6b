// SPDX-License-Identifier: MIT
#pragma once
// The keyboard: key codes are a character's code 1..254, or 255 + scan code for an
// extended key; 255 means no key is waiting.

#include <stdexcept>

namespace platform {

constexpr int kNoKey = 255;

int PollKey();  // never blocks

// Shows the screen, then blocks until input may be waiting, at most 10 ms, so that a
// waiting program uses no CPU.
void WaitForInput();

// No key can ever arrive again: the terminal went away (or a test's script of keys ran out).
struct InputEnded : std::runtime_error {
  InputEnded() : std::runtime_error("input ended") {}
};

}  // namespace platform

// Key codes the program reads: a character's code, or kExtended + scan code for an extended
// key; the base is the no-key code, which no extended key can take.
constexpr int kExtended = platform::kNoKey;

constexpr int kBackspace = 8;
constexpr int kTab = 9;
constexpr int kEnter = 13;
constexpr int kCtrlY = 25;
constexpr int kEsc = 27;
constexpr int kShiftTab = kExtended + 15;
constexpr int kHome = kExtended + 71;
constexpr int kUp = kExtended + 72;
constexpr int kPgUp = kExtended + 73;
constexpr int kLeft = kExtended + 75;
constexpr int kRight = kExtended + 77;
constexpr int kEnd = kExtended + 79;
constexpr int kDown = kExtended + 80;
constexpr int kPgDn = kExtended + 81;
constexpr int kIns = kExtended + 82;
constexpr int kDel = kExtended + 83;
constexpr int kF1 = kExtended + 59;  // F1..F10 are scan codes 59..68, F11 133, F12 134
// A key the terminal cannot express as a PC key: every dialog refuses or ignores it.
constexpr int kUnusableKey = kExtended + 256;
