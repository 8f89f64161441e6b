// SPDX-License-Identifier: MIT
#pragma once
// A stored float compared with a double threshold, as one float comparison against a bound
// worked out at compile time: the float widens exactly, so v < c holds for exactly the floats
// up to the greatest float below c, and likewise for the other three comparisons. A NaN fails
// every test, as it does in double; -0 and +0 compare as equal, as they do in double.

#include <bit>
#include <cstdint>
#include <limits>

// The float next to x toward +infinity; +infinity for +infinity. x is not NaN.
constexpr float NextFloatUp(float x) {
  if (x == std::numeric_limits<float>::infinity()) return x;
  if (x == 0) return std::numeric_limits<float>::denorm_min();
  const uint32_t bits = std::bit_cast<uint32_t>(x);
  return std::bit_cast<float>(x > 0 ? bits + 1 : bits - 1);
}

// The least float f with f >= c: v >= c exactly when v >= FloatAtLeast(c).
constexpr float FloatAtLeast(double c) {
  constexpr float kMax = std::numeric_limits<float>::max();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  if (c != c) throw "a bound is a number";  // a compile-time error where it is a constant
  if (c > kMax) return kInf;
  if (c < -kMax) return c == -double{kInf} ? -kInf : -kMax;
  const float nearest = static_cast<float>(c);
  return double{nearest} < c ? NextFloatUp(nearest) : nearest;
}

// The least float f with f > c, c finite: v > c exactly when v >= FloatAbove(c).
constexpr float FloatAbove(double c) {
  if (!(c > -std::numeric_limits<double>::infinity() &&
        c < std::numeric_limits<double>::infinity())) {
    throw "a strict bound is finite";
  }
  const float least = FloatAtLeast(c);
  return double{least} == c ? NextFloatUp(least) : least;
}

// The greatest float f with f <= c, and with f < c (c finite): v <= c exactly when
// v <= FloatAtMost(c), v < c exactly when v <= FloatBelow(c). Negating c is exact.
constexpr float FloatAtMost(double c) { return -FloatAtLeast(-c); }
constexpr float FloatBelow(double c) { return -FloatAbove(-c); }

// A threshold c of the group and panel tests: v < c and v >= c for a float v.
struct Threshold {
  float below;    // the greatest float below c
  float atLeast;  // the least float at least c

  constexpr explicit Threshold(double c) : below(FloatBelow(c)), atLeast(FloatAtLeast(c)) {}
  constexpr bool Below(float v) const { return v <= below; }
  constexpr bool AtLeast(float v) const { return v >= atLeast; }
};
