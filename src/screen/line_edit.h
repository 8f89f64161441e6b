// SPDX-License-Identifier: MIT
#pragma once
// The one-line field editor behind all typed input.

#include <cstdint>
#include <string>
#include <string_view>

#include "screen/console.h"

// Exit-key lists: a character stands for itself, an extended key as a zero byte followed by
// its scan code.
constexpr std::string_view kEnterEscKeys{"\r\x1b", 2};
constexpr std::string_view kUpDownEnterEscKeys{"\0H\0P\r\x1b", 6};

// Insert (false) or overwrite (true); toggled by Ins in any field and kept for later fields.
extern bool overwriteMode;

// Where a field is and what it takes.
struct LineEditOptions {
  int row;
  int column;
  int maxLength;
  int windowWidth;                     // cells shown; a longer text scrolls in them
  std::string_view allowedChars = {};  // empty: every character 32 to 254; letters in either case
  std::string_view exitKeys = kEnterEscKeys;
  uint8_t attribute = kInverseAttribute;  // of every cell of the window
};

// How an entry ended.
struct LineEditResult {
  int exitKey;   // the code of the ending key
  bool changed;  // the text differs from the cut text it started with
};

// Edits `text` (cut to maxLength first) until a key of exitKeys ends it; the cursor is hidden
// afterwards. The text keeps what was typed, also after Esc.
LineEditResult LineEdit(const LineEditOptions& options, std::string& text);

// True when the key code ends an entry with this exit-key list.
bool IsExitKey(int key, std::string_view exitKeys);
