// SPDX-License-Identifier: MIT
#include "platform/terminal/key_map.h"

#include <iterator>

#include "platform/codepage/cp437.h"
#include "platform/keys.h"
#include "platform/terminal/ncurses_api.h"

namespace platform::terminal {
namespace {

// The number pad in application keypad mode: ESC O and a letter; the codes ncursesw gives
// them lie past its own.
struct KeypadKey {
  char letter;
  int code;
};
constexpr KeypadKey kKeypadKeys[] = {
    {'M', kEnter}, {'p', '0'}, {'q', '1'}, {'r', '2'}, {'s', '3'}, {'t', '4'},
    {'u', '5'},    {'v', '6'}, {'w', '7'}, {'x', '8'}, {'y', '9'}, {'n', '.'},
    {'k', '+'},    {'m', '-'}, {'o', '/'}, {'j', '*'},
};
constexpr int kKeypadBase = KEY_MAX + 1;
constexpr int kKeypadCount = static_cast<int>(std::size(kKeypadKeys));

constexpr int kF11 = kExtended + 133;
constexpr int kF12 = kExtended + 134;
constexpr int kDelete = 127;

int FunctionKeyCode(wint_t value) {
  int keypad = static_cast<int>(value) - kKeypadBase;
  if (keypad >= 0 && keypad < kKeypadCount) return kKeypadKeys[keypad].code;
  switch (value) {
    case KEY_UP:
      return kUp;
    case KEY_DOWN:
      return kDown;
    case KEY_LEFT:
      return kLeft;
    case KEY_RIGHT:
      return kRight;
    case KEY_HOME:
    case KEY_A1:
      return kHome;
    case KEY_END:
    case KEY_C1:
      return kEnd;
    case KEY_PPAGE:
    case KEY_A3:
      return kPgUp;
    case KEY_NPAGE:
    case KEY_C3:
      return kPgDn;
    case KEY_IC:
      return kIns;
    case KEY_DC:
      return kDel;
    case KEY_BTAB:
      return kShiftTab;
    case KEY_ENTER:
      return kEnter;
    case KEY_BACKSPACE:
      return kBackspace;
    default:
      break;
  }
  if (value >= static_cast<wint_t>(KEY_F(1)) && value <= static_cast<wint_t>(KEY_F(10)))
    return kF1 + static_cast<int>(value - KEY_F(1));
  if (value == static_cast<wint_t>(KEY_F(11))) return kF11;
  if (value == static_cast<wint_t>(KEY_F(12))) return kF12;
  return kUnusableKey;
}

int CharacterCode(wint_t value) {
  if (value == '\r' || value == '\n') return kEnter;
  if (value == kDelete || value == '\b') return kBackspace;
  // Ctrl-letters, Tab and Esc are the PC's codes too; Ctrl-Space (0) has none.
  if (value >= 1 && value < 32) return static_cast<int>(value);
  int code = UnicodeToCp437(static_cast<char32_t>(value));
  // 255 would read as "no key"; codes below 32 come only from the keys above.
  if (code < 32 || code == kNoKey) return kUnusableKey;
  return code;
}

}  // namespace

int KeyCodeOf(bool isKeyCode, wint_t value) {
  return isKeyCode ? FunctionKeyCode(value) : CharacterCode(value);
}

void DefineKeypadKeys() {
  for (int i = 0; i < kKeypadCount; ++i) {
    const char sequence[] = {'\x1b', 'O', kKeypadKeys[i].letter, '\0'};
    define_key(sequence, 0);  // forget what the description binds to it (KEY_A1, ...)
    define_key(sequence, kKeypadBase + i);
  }
}

}  // namespace platform::terminal
