// SPDX-License-Identifier: MIT
#pragma once
// The pixel rectangle of a diagram panel and the data range of its two axes.

#include <cstdint>

struct PlotWindow {
  int16_t left = 0, top = 0, right = 0, bottom = 0;  // inclusive pixel rectangle
  float width = 0, height = 0;                       // right - left, bottom - top
  float xMin = 0, xMax = 0;  // data at the left and the right edge (xMin > xMax on Si axes)
  float yMin = 0, yMax = 0;  // data at the bottom and the top edge (yMin > yMax: 0 at the top)
};

// Draws the symbol of method m (1..5) of PlotSymbols centred on the pixel of (x, y), its 0
// cells erasing what lay beneath; nothing when that pixel lies outside the window's rectangle
// or is no pixel at all (a coordinate that is not finite or beyond 16 bits).
void PlotPoint(const PlotWindow& window, float x, float y, int method);
