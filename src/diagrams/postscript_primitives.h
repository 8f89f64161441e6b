// SPDX-License-Identifier: MIT
#pragma once
// The building blocks of a PostScript job: the prologue of its own procedures, labels with
// subscripts and superscripts, and the five plot symbols. Lines are collected in the job
// without their line ends; the printer adds CR LF.

#include <string>
#include <string_view>
#include <vector>

using PostScriptJob = std::vector<std::string>;

// A panel on the page, in inches, and the data range of its axes (xMin > xMax on Si axes,
// yMin > yMax where 0 is at the top).
struct PageWindow {
  float left = 0, bottom = 0, right = 0, top = 0;
  float width = 0, height = 0;  // right - left, top - bottom
  float xMin = 0, xMax = 0;     // data at the left and the right edge
  float yMin = 0, yMax = 0;     // data at the bottom and the top edge
};

// The side of the square and the size of the other symbols, in inches.
constexpr float kSymbolSize = 0.125f;

// The 49 lines that define inch, opcircle, opsquare, toptriangle, symplus, symcross and
// centertext; the start of every job.
void WritePrologue(PostScriptJob& job);

// The label centred on (x, y), texts of inches copied as they are. In `text` "[" makes the
// next character a superscript and "]" a subscript ("Na]B", "Fe[3[+"); every character is
// shown by a line of its own; the 20-point Times-Roman is the font afterwards.
void WriteLabel(PostScriptJob& job, std::string_view text, std::string_view x, std::string_view y);

// The symbol of method m (1 circle, 2 square, 3 plus, 4 cross, 5 filled triangle) centred on
// the point's place in the window; nothing when that place lies outside the window (edges
// included) or is no number.
void WriteSymbol(PostScriptJob& job, const PageWindow& window, float x, float y, int method);
