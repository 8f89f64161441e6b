#pragma once
// Key codes: a character's code, or 255 + scan code for an extended key.

constexpr int kNoKeyCode = 255;
constexpr int kExtended = 255;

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
