// SPDX-License-Identifier: MIT
#include "platform/terminal/final_screen.h"

#include "platform/codepage/cp437.h"

namespace platform::terminal {
namespace {

// Codes 0, 32 and 255 all show as a blank cell.
bool IsBlank(uint8_t character) { return character == 0 || character == ' ' || character == 255; }

}  // namespace

std::string FinalScreenText(const Cells& cells) {
  std::string text;
  std::string blankRows;
  for (int row = 0; row < kRows; ++row) {
    std::string line;
    for (int column = 0; column < kColumns; ++column) {
      uint8_t character = cells[static_cast<std::size_t>(row * kColumns + column)].character;
      line += static_cast<char>(IsBlank(character) ? ' ' : character);
    }
    line.erase(line.find_last_not_of(' ') + 1);
    if (line.empty()) {
      blankRows += '\n';
      continue;
    }
    text += blankRows + Cp437GlyphsToUtf8(line) + '\n';
    blankRows.clear();
  }
  return text;
}

}  // namespace platform::terminal
