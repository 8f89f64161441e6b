// SPDX-License-Identifier: MIT
#include "screen/line_edit.h"

#include <algorithm>
#include <vector>

#include "platform/keys.h"
#include "screen/console.h"

bool overwriteMode = false;

namespace {

constexpr int kTabStep = 5;

// The state of one call; positions are 1-based text positions.
struct Field {
  int maxLength;
  int windowWidth;
  std::string_view allowedChars;
  int row;
  int column;
  uint8_t attribute;
  std::string& text;
  int cursor = 1;
  int firstShown = 1;
  bool firstKey = true;
  bool drawn = false;
  std::string lastShown = {};
};

int Length(const Field& f) { return static_cast<int>(f.text.size()); }

// The position after the last non-blank character, at most maxLength.
int EndPosition(const Field& f) {
  std::size_t last = f.text.find_last_not_of(' ');
  int position = last == std::string::npos ? 1 : static_cast<int>(last) + 2;
  return std::min(position, f.maxLength);
}

unsigned char SwapCase(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 'a' + 'A');
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c - 'A' + 'a');
  return c;
}

bool Allowed(const Field& f, unsigned char c) {
  if (f.allowedChars.empty()) return true;
  for (char a : f.allowedChars) {
    unsigned char allowed = static_cast<unsigned char>(a);
    if (allowed == c || allowed == SwapCase(c)) return true;
  }
  return false;
}

// A character may be typed when it replaces a pre-filled text, or when there is room for it:
// a short text, overwrite mode, or a trailing blank that insert mode can push out.
bool AcceptedForTyping(const Field& f) {
  if (f.firstKey) return true;
  if (f.cursor > f.maxLength) return false;
  return Length(f) < f.maxLength || overwriteMode || (!f.text.empty() && f.text.back() == ' ');
}

void Type(Field& f, unsigned char c) {
  if (f.firstKey) {
    f.text.clear();
    f.cursor = 1;
    f.firstShown = 1;
  }
  std::size_t before = static_cast<std::size_t>(f.cursor - 1);
  std::size_t restFrom = before + (overwriteMode ? 1 : 0);
  std::string rest = restFrom < f.text.size() ? f.text.substr(restFrom) : std::string();
  f.text = f.text.substr(0, before) + static_cast<char>(c) + rest;
  if (Length(f) > f.maxLength) f.text.resize(static_cast<std::size_t>(f.maxLength));
  if (f.cursor < f.maxLength) ++f.cursor;
  f.firstKey = false;
}

// One editing key, in the order in which the keys are tested.
void Edit(Field& f, int key) {
  bool canMoveRight = f.cursor <= Length(f) && f.cursor < f.maxLength;
  if (key == kIns) {
    overwriteMode = !overwriteMode;
  } else if (key == kLeft && f.cursor > 1) {
    --f.cursor;
  } else if (key == kShiftTab && f.cursor > 1) {
    f.cursor = std::max(1, f.cursor - kTabStep);
  } else if (key == kRight && canMoveRight) {
    ++f.cursor;
  } else if (key == kTab && canMoveRight) {
    f.cursor = std::min({f.cursor + kTabStep, Length(f) + 1, f.maxLength});
  } else if (key == kBackspace && f.cursor > 1) {
    --f.cursor;
    f.text.erase(static_cast<std::size_t>(f.cursor - 1), 1);
    if (f.firstShown > 1) --f.firstShown;
  } else if (key == kDel) {
    if (f.cursor <= Length(f)) f.text.erase(static_cast<std::size_t>(f.cursor - 1), 1);
  } else if (key >= 32 && key < kExtended && AcceptedForTyping(f)) {
    unsigned char c = static_cast<unsigned char>(key);
    // A refused character leaves firstKey as it was: the pre-filled text may still be replaced.
    if (!Allowed(f, c)) {
      ErrorClick();
      return;
    }
    Type(f, c);
    return;
  } else if (key == kCtrlY) {
    f.text.clear();
    f.cursor = 1;
  } else if (key == kHome) {
    f.cursor = 1;
  } else if (key == kEnd) {
    f.cursor = EndPosition(f);
  } else if (key == kTab || key == kShiftTab) {
    // Nothing to move over, but not refused either.
  } else {
    ErrorClick();
    return;
  }
  f.firstKey = false;
}

// Scrolls the window to the cursor, places the cursor and writes the window when its contents
// differ from what is on the screen from the last time.
void Redraw(Field& f) {
  while (f.cursor - f.firstShown + 1 > f.windowWidth) ++f.firstShown;
  while (f.cursor - f.firstShown + 1 < 1) --f.firstShown;
  int startLine = display.videoMode < 7 ? 6 : 12;
  int endLine = display.videoMode < 7 ? 7 : 13;
  if (overwriteMode) startLine = 0;
  SetCursor(f.row, f.column + f.cursor - f.firstShown, 1, startLine, endLine);

  std::size_t from = static_cast<std::size_t>(f.firstShown - 1);
  std::string shown = from < f.text.size() ? f.text.substr(from, f.windowWidth) : std::string();
  shown.resize(static_cast<std::size_t>(f.windowWidth), ' ');
  if (f.drawn && shown == f.lastShown) return;
  std::vector<uint8_t> characters(shown.begin(), shown.end());
  std::vector<uint8_t> attributes(shown.size(), f.attribute);
  RestoreScreenRect(f.row, f.column, 1, f.windowWidth, characters, attributes);
  f.lastShown = shown;
  f.drawn = true;
}

}  // namespace

bool IsExitKey(int key, std::string_view exitKeys) {
  if (key > kExtended) {
    int scanCode = key - kExtended;
    for (std::size_t i = 0; i + 1 < exitKeys.size(); ++i)
      if (exitKeys[i] == '\0' && static_cast<unsigned char>(exitKeys[i + 1]) == scanCode)
        return true;
    return false;
  }
  // A scan code in the list (the byte after a zero) is not a character: H does not stand for Up.
  for (std::size_t i = 0; i < exitKeys.size(); ++i)
    if (static_cast<unsigned char>(exitKeys[i]) == key && (i == 0 || exitKeys[i - 1] != '\0'))
      return true;
  return false;
}

LineEditResult LineEdit(const LineEditOptions& options, std::string& text) {
  if (static_cast<int>(text.size()) > options.maxLength)
    text.resize(static_cast<std::size_t>(options.maxLength));
  const std::string startText = text;
  Field f{.maxLength = options.maxLength,
          .windowWidth = options.windowWidth,
          .allowedChars = options.allowedChars,
          .row = options.row,
          .column = options.column,
          .attribute = options.attribute,
          .text = text};
  f.cursor = EndPosition(f);
  f.firstShown = f.windowWidth >= f.cursor ? 1 : f.cursor - f.windowWidth + 1;
  int exitKey = 0;
  Redraw(f);
  while (exitKey == 0) {
    int key = WaitForKey();
    if (IsExitKey(key, options.exitKeys)) {
      exitKey = key;
      f.firstKey = false;
    } else {
      Edit(f, key);
    }
    Redraw(f);
  }
  SetCursor(-1, -1, 0, -1, -1);
  return {exitKey, text != startText};
}
