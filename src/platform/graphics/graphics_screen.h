// SPDX-License-Identifier: MIT
#pragma once
// The graphics screen's state, shared by both platforms: their SetScreenMode, PutCell, GetCell
// and Present reach it through these calls.

#include <array>
#include <string>

#include "platform/graphics.h"
#include "platform/text_screen.h"

namespace platform::graphics {

// Entering a graphics mode: an all-background bitmap and no text cells.
void Begin();

// Leaving the graphics mode. The notice to write on row 23 of the text screen, once per run,
// after text was drawn without the font; "" otherwise.
std::string End();

// Writes End's notice into a text screen's cells, on row 23 from column 2 in 0x70.
void WriteNotice(const std::string& notice, std::array<Cell, kRows * kColumns>& cells);

bool Active();  // between Begin and End

// Draws the cell's glyph into the bitmap, replacing its 64 pixels, and keeps the cell.
void PutTextCell(int row, int column, Cell cell);
Cell TextCell(int row, int column);

// Back to the start: text mode, blank bitmap, the system's font read again at the next use;
// for tests.
void Reset();

// Reads the 8 x 8 font from another folder at the next use, until Reset; for tests.
void UseFontFolder(const std::string& folder);

}  // namespace platform::graphics
