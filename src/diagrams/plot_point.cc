// SPDX-License-Identifier: MIT
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

#include "diagrams/plot_point.h"
#include "formula/store32.h"
#include "model/oxide_tables.h"
#include "platform/graphics.h"

namespace {

// PlotSymbols: per method 1..5 a 3 x 5 bitmap, cell c = 1 + 5 x row + column, value 0 or 1.
using PlotSymbol = std::array<int16_t, 16>;
constexpr std::array<PlotSymbol, kMethodCount + 1> kPlotSymbols = {{
    {},
    {0, 0, 1, 1, 1, 0, 1, 0, 0, 0, 1, 0, 1, 1, 1, 0},  // ring
    {0, 1, 1, 1, 1, 1, 1, 0, 0, 0, 1, 1, 1, 1, 1, 1},  // open square
    {0, 0, 0, 1, 0, 0, 0, 1, 1, 1, 0, 0, 0, 1, 0, 0},  // plus
    {0, 1, 0, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 1},  // diagonal cross
    {0, 0, 0, 1, 0, 0, 0, 1, 1, 1, 0, 1, 1, 1, 1, 1},  // filled triangle
}};

// The stored value rounded to the nearest integer, halves to the even one; nothing when that
// is no 16-bit integer (not finite, or too far off every panel to matter).
std::optional<int> PixelOf(float stored) {
  double rounded = std::nearbyint(static_cast<double>(stored));
  if (!(rounded >= INT16_MIN && rounded <= INT16_MAX)) return std::nullopt;
  return static_cast<int>(rounded);
}

}  // namespace

void PlotPoint(const PlotWindow& window, float x, float y, int method) {
  float t = Store32((static_cast<double>(y) - window.yMin) /
                    (static_cast<double>(window.yMax) - window.yMin));
  t = Store32(static_cast<double>(window.height) * t);
  t = Store32(window.top + (static_cast<double>(window.height) - t));
  float u = Store32((static_cast<double>(x) - window.xMin) /
                    (static_cast<double>(window.xMax) - window.xMin));
  u = Store32(window.left + static_cast<double>(window.width) * u);
  std::optional<int> px = PixelOf(u), py = PixelOf(t);
  if (!px || !py) return;
  if (*px < window.left || *px > window.right || *py < window.top || *py > window.bottom) return;
  const PlotSymbol& symbol = kPlotSymbols[method];
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 5; ++i) platform::SetPixel(*px - 2 + i, *py - 1 + j, symbol[1 + 5 * j + i]);
}
