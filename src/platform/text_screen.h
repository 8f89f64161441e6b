// SPDX-License-Identifier: MIT
#pragma once
// The 80 x 25 text screen, the cursor and the screen modes.

#include <cstdint>

namespace platform {

constexpr int kRows = 25;
constexpr int kColumns = 80;

struct Cell {
  uint8_t character = ' ';   // code page 437
  uint8_t attribute = 0x07;  // background * 16 + foreground
  bool operator==(const Cell&) const = default;
};

Cell GetCell(int row, int column);  // rows 1..kRows, columns 1..kColumns
void PutCell(int row, int column, Cell cell);

// The cursor covers scan lines startLine..endLine of its cell (0..7 on colour adapters,
// 0..13 on monochrome); a row outside 1..kRows hides it.
void PlaceCursor(int row, int column, int startLine, int endLine);

// Video mode in force when the program started: 3 for a colour display, 7 for monochrome.
int StartVideoMode();

// Switches the display: 0 = 80 x 25 text, 1 = 320 x 200 graphics, 2 = 640 x 200 graphics.
// False when the display cannot show that mode.
bool SetScreenMode(int mode);
int ScreenMode();

void Present();  // shows what changed since the last call

}  // namespace platform
