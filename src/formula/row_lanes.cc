// SPDX-License-Identifier: MIT
#include "formula/row_lanes.h"

namespace {

using RowMasks = std::array<RowMask, kMaxOxides + 1>;

constexpr RowMasks FirstRowMasks() {
  RowMasks masks{};
  for (int n = 0; n <= kMaxOxides; ++n) {
    for (int i = 1; i <= n; ++i) masks[n].lane[i] = -1;
  }
  return masks;
}
constexpr RowMasks kFirstRows = FirstRowMasks();

constexpr RowMasks AllRowsButMasks() {
  RowMasks masks{};
  for (int n = 0; n <= kMaxOxides; ++n) {
    for (int i = 0; i <= kMaxOxides; ++i) masks[n].lane[i] = i == n ? 0 : -1;
  }
  return masks;
}
constexpr RowMasks kAllRowsBut = AllRowsButMasks();

}  // namespace

const RowMask& FirstRows(int n) { return kFirstRows[n]; }
const RowMask& AllRowsBut(int i) { return kAllRowsBut[i]; }

double RowOrderSum(const RowLanes& x, int n, int a, int b) {
  double sum = 0;
  for (int i = 1; i <= n; ++i) sum += x[i];
  sum -= x[a];
  sum -= x[b];
  return sum;
}
