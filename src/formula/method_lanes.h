// SPDX-License-Identifier: MIT
#pragma once
// The operations of the calculation on the lanes of lane_types.h (lane m - 1 holding method
// m, 1..4), so that one vector instruction works all four methods; each operation also for a
// lone float, so that one template serves one method and all four. A lane gets the bits the
// same IEEE operation gives a lone value: the vector operations work lane by lane, round as
// the scalar ones do and pass a NaN operand on the same way.

#include <bit>
#include <limits>

#include "formula/lane_ops.h"
#include "formula/lane_types.h"
#include "formula/store32.h"

// Sums, differences and products of Double4, lane by lane.
inline Double4 operator+(Double4 a, Double4 b) { return {a.low + b.low, a.high + b.high}; }
inline Double4 operator-(double a, Double4 b) { return {a - b.low, a - b.high}; }
inline Double4 operator*(double a, Double4 b) { return {a * b.low, a * b.high}; }

// x in every lane of a T.
template <class T>
T Splat(float x);
template <>
inline float Splat<float>(float x) {
  return x;
}
template <>
inline Float4 Splat<Float4>(float x) {
  return Float4{x, x, x, x};
}

// c ? a : b, lane by lane.
inline float Select(bool c, float a, float b) { return c ? a : b; }
inline Float4 Select(Mask4 c, Float4 a, Float4 b) { return c ? a : b; }

// Each lane widened to double, exactly.
inline double Widen(float x) { return x; }
inline Double4 Widen(Float4 x) { return {WidenLow(x), WidenHigh(x)}; }

// The nearest float of each lane; a NaN stays a NaN, not necessarily the one Store32 gives.
inline float Narrow(double x) { return static_cast<float>(x); }
inline Float4 Narrow(Double4 x) { return NarrowJoin(x.low, x.high); }

// Canonical32, Store32 and the one-operation forms of store32.h, lane by lane.
inline Float4 Canonical32(Float4 x) {
  return Select(x == x, x, Splat<Float4>(std::numeric_limits<float>::quiet_NaN()));
}
inline Float4 Store32(Double4 x) { return Canonical32(Narrow(x)); }
inline Float4 Sum32(Float4 a, Float4 b) { return Canonical32(a + b); }
inline Float4 Difference32(Float4 a, Float4 b) { return Canonical32(a - b); }
inline Float4 Quotient32(Float4 a, Float4 b) { return Canonical32(a / b); }

// |x| of each lane.
inline Float4 Magnitude(Float4 x) {
  return std::bit_cast<Float4>(std::bit_cast<Mask4>(x) & 0x7FFFFFFF);
}

// Lanes whose magnitude is at most `bound`: all bits set; never a NaN lane.
inline Mask4 WithinBound(Float4 x, float bound) { return Magnitude(x) <= bound; }

// True when every lane of the mask is set, or any.
inline bool AllLanes(Mask4 m) { return LaneBits(m) == 0xF; }
inline bool AnyLane(Mask4 m) { return LaneBits(m) != 0; }
