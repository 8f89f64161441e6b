// SPDX-License-Identifier: MIT
#pragma once
// The one place where a calculated quantity is rounded to the 32-bit float it is stored as.

#include <cfloat>
#include <cmath>
#include <limits>

// Double expressions must be evaluated in double, not kept wider between steps (the build
// also forbids fused multiply-adds), so that every stored value has the same bits everywhere.
static_assert(FLT_EVAL_METHOD == 0, "floating-point expressions must be evaluated in their type");

// Nearest 32-bit float to x, ties to even; NaN becomes the one quiet NaN. Under IEEE 754 a
// double beyond the largest float converts to the infinity of its sign (the conversion of an
// IEEE type is defined over its whole range, infinities included), so only NaN needs a test,
// and it is a select rather than a branch.
static_assert(std::numeric_limits<float>::is_iec559 && std::numeric_limits<double>::is_iec559,
              "stored values are IEEE 754 numbers");
inline float Store32(double x) {
  const float f = static_cast<float>(x);
  return f == f ? f : std::numeric_limits<float>::quiet_NaN();
}

// One operation on two stored values, rounded to the 32-bit value it is stored as: the same
// bits as Store32 of the operation worked in double, without the conversions. A double holds
// more than twice the digits of a float, so rounding an exact sum, difference or quotient of
// two floats first to double and then to 32 bits gives what rounding it once gives, at the
// overflow boundary as well; only a NaN made by the operation itself must become the one
// Store32 gives.
inline float Canonical32(float x) { return x == x ? x : std::numeric_limits<float>::quiet_NaN(); }
inline float Sum32(float a, float b) { return Canonical32(a + b); }
inline float Difference32(float a, float b) { return Canonical32(a - b); }
inline float Quotient32(float a, float b) { return Canonical32(a / b); }

// (a + b) / 2 stored: the bits of Store32 of it worked in double. A finite 32-bit sum is the
// rounded double sum, and halving it is exact or, where the half is subnormal, the sum itself
// was exact and the halving is the one rounding. Only a sum that overflows 32 bits, whose half
// need not, takes the way through double.
inline float Mean32(float a, float b) {
  const float sum = a + b;
  if (std::isfinite(sum)) return sum * 0.5f;
  return Store32((double{a} + b) / 2);
}
