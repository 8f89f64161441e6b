// SPDX-License-Identifier: MIT
#include "diagrams/diagram_lines.h"

#include <cstdlib>
#include <utility>

#include "platform/graphics.h"

namespace {

// n / d rounded to the nearest integer, halves upwards; d > 0.
int RoundHalfUp(int n, int d) {
  int twice = 2 * n + d;
  int q = twice / (2 * d);
  return (twice % (2 * d) < 0) ? q - 1 : q;  // division truncates toward zero: floor it
}

}  // namespace

void DrawSegment(int x1, int y1, int x2, int y2) {
  bool steep = std::abs(y2 - y1) > std::abs(x2 - x1);
  // Walk along the longer axis: a = the walked coordinate, b = the one that follows it.
  int a1 = steep ? y1 : x1, b1 = steep ? x1 : y1;
  int a2 = steep ? y2 : x2, b2 = steep ? x2 : y2;
  if (a1 > a2) {
    std::swap(a1, a2);
    std::swap(b1, b2);
  }
  int da = a2 - a1, db = b2 - b1;
  for (int a = a1; a <= a2; ++a) {
    int b = da == 0 ? b1 : b1 + RoundHalfUp((a - a1) * db, da);
    if (steep)
      platform::SetPixel(b, a, 1);
    else
      platform::SetPixel(a, b, 1);
  }
}

void DrawBox(int x1, int y1, int x2, int y2) {
  DrawSegment(x1, y1, x2, y1);
  DrawSegment(x2, y1, x2, y2);
  DrawSegment(x2, y2, x1, y2);
  DrawSegment(x1, y2, x1, y1);
}
