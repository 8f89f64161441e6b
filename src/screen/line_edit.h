#pragma once
// The one-line field editor behind all typed input.

#include <cstdint>
#include <string>
#include <string_view>

// Exit-key lists: a character stands for itself, an extended key as a zero byte followed by
// its scan code.
constexpr std::string_view kEnterEscKeys{"\r\x1b", 2};
constexpr std::string_view kUpDownEnterEscKeys{"\0H\0P\r\x1b", 6};

// Insert (false) or overwrite (true); toggled by Ins in any field and kept for later fields.
extern bool overwriteMode;

// Edits `text` (cut to maxLength first) in a window of windowWidth cells at (row, column),
// every cell in `attribute`, until a key of exitKeys ends it. allowedChars empty allows every
// character 32 to 254; otherwise letters pass in either case. On return `changed` tells
// whether the text differs from the cut text it started with, `exitKey` is the code of the
// ending key, and the cursor is hidden. The text keeps what was typed, also after Esc.
void LineEdit(int maxLength, int windowWidth, std::string_view allowedChars, int row, int column,
              uint8_t attribute, std::string_view exitKeys, std::string& text, bool& changed,
              int& exitKey);

// True when the key code ends an entry with this exit-key list.
bool IsExitKey(int key, std::string_view exitKeys);
