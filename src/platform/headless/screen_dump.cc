// SPDX-License-Identifier: MIT
#include "platform/headless/screen_dump.h"

#include <cstdio>

#include "platform/codepage/cp437.h"
#include "platform/text_screen.h"

namespace platform {

std::string ScreenDump() {
  std::string text, attributes;
  for (int row = 1; row <= kRows; ++row) {
    std::string characters;
    for (int column = 1; column <= kColumns; ++column) {
      Cell cell = GetCell(row, column);
      characters += static_cast<char>(cell.character);
      char hex[3];
      std::snprintf(hex, sizeof hex, "%02X", cell.attribute);
      attributes += hex;
    }
    text += Cp437GlyphsToUtf8(characters) + "\n";
    attributes += "\n";
  }
  return text + "\n" + attributes;
}

}  // namespace platform
