// SPDX-License-Identifier: MIT
#pragma once
// The rows 0..13 of a working array (proportions, cation numbers) as seven pairs of double
// lanes, so that one vector instruction works two rows; row 0 is never
// used and holds 0. And their sum in row order, added as a tree wherever that gives the same
// double.

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>

#include "formula/method_lanes.h"
#include "model/oxide_tables.h"

constexpr int kRowPairs = (kMaxOxides + 1) / 2;
static_assert(2 * kRowPairs == kMaxOxides + 1, "rows 0..kMaxOxides form whole pairs");
using Mask2 = int64_t __attribute__((vector_size(16)));  // all bits set where a row is kept

struct RowLanes {
  std::array<Double2, kRowPairs> pair;
  double operator[](int i) const { return pair[i / 2][i % 2]; }
};

// Which rows are kept: all bits set for a kept row, 0 for the others.
struct RowMask {
  alignas(16) std::array<int64_t, kMaxOxides + 1> lane{};
  Mask2 Pair(int j) const {
    Mask2 m;
    std::memcpy(&m, &lane[2 * j], sizeof m);
    return m;
  }
};

// Rows 1..n (n 0..kMaxOxides), and every row but row i (i 0..kMaxOxides).
const RowMask& FirstRows(int n);
const RowMask& AllRowsBut(int i);

// x in the kept rows, +0 in the others.
inline Double2 Masked(Mask2 kept, Double2 x) {
  return std::bit_cast<Double2>(kept & std::bit_cast<Mask2>(x));
}

// Rows 2j and 2j + 1 of a 32-bit or double array of rows 0..kMaxOxides, widened exactly.
inline Double2 LoadPair(const std::array<float, kMaxOxides + 1>& x, int j) {
  return Widen2(Load2(&x[2 * j]));
}
inline Double2 LoadPair(const std::array<double, kMaxOxides + 1>& x, int j) {
  Double2 d;
  std::memcpy(&d, &x[2 * j], sizeof d);
  return d;
}

// Both lanes rounded to their 32-bit values and widened again; a NaN stays a NaN, not
// necessarily the one Store32 gives.
inline Double2 Rounded32(Double2 x) { return Widen2(Narrow2(x)); }

// Both lanes as Store32 stores them, into rows 2j and 2j + 1 of out; returns them widened.
inline Double2 StorePair32(Double2 x, std::array<float, kMaxOxides + 1>& out, int j) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  const Float2 f = Narrow2(x == x ? x : Double2{kNaN, kNaN});
  Store2(&out[2 * j], f);
  return Widen2(f);
}

// True when every sum of some of the rows, 32-bit values, is exact in double, whatever the
// order: when each nonzero |x| is below 2^25 m, m the smallest nonzero |x|. Say 2^e <= m <
// 2^(e+1): every row, as a 32-bit value not below m (or a subnormal, when e < -126), is a
// multiple of u = 2^(e-23), and it is below 2^(e+26); a sum of at most 16 of them is a
// multiple of u below 2^(e+30) = 2^53 u, which a double holds exactly. A NaN or an infinity
// fails the test.
inline bool EverySumIsExact(const RowLanes& x) {
  constexpr Mask2 kMagnitude = {INT64_MAX, INT64_MAX};
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const Mask2 kInfinityBits = std::bit_cast<Mask2>(Double2{kInf, kInf});
  std::array<Double2, kRowPairs> magnitude;
  Double2 smallest = std::bit_cast<Double2>(kInfinityBits);
  for (int j = 0; j < kRowPairs; ++j) {
    const Mask2 bits = kMagnitude & std::bit_cast<Mask2>(x.pair[j]);
    magnitude[j] = std::bit_cast<Double2>(bits);
    // 0 counts as infinity here; the comparison's lanes are all bits set or none.
    const Double2 nonzero =
        std::bit_cast<Double2>(bits | (kInfinityBits & std::bit_cast<Mask2>(magnitude[j] == 0)));
    smallest = nonzero < smallest ? nonzero : smallest;
  }
  const double m = smallest[0] < smallest[1] ? smallest[0] : smallest[1];
  // Exact: a power of two times a 32-bit value in double cannot round.
  const Double2 bound = Double2{m, m} * 0x1p25;
  Mask2 within = magnitude[0] < bound;
  for (int j = 1; j < kRowPairs; ++j) within &= magnitude[j] < bound;
  return (within[0] & within[1]) != 0;
}

// x(1) + ... + x(n) - x(a) - x(b) in double, in this order, of rows that are 0 outside 1..n:
// the row-order sum of a working array with rows a and b left out (a and b differ; row 0,
// which is 0, for none).
double RowOrderSum(const RowLanes& x, int n, int a, int b);
// The same double: where every sum is exact, the rows but a and b added as a tree, which
// shortens the chain of dependent additions; otherwise RowOrderSum.
inline double RowSum(const RowLanes& x, int n, int a, int b) {
  if (!EverySumIsExact(x)) return RowOrderSum(x, n, a, b);
  // Row 0 is +0 and among the rows added, so an exact zero comes out +0, as in row order.
  const RowMask &notA = AllRowsBut(a), &notB = AllRowsBut(b);
  std::array<Double2, kRowPairs> t;
  for (int j = 0; j < kRowPairs; ++j) t[j] = Masked(notA.Pair(j) & notB.Pair(j), x.pair[j]);
  const Double2 s = ((t[0] + t[1]) + (t[2] + t[3])) + ((t[4] + t[5]) + t[6]);
  return s[0] + s[1];
}
