// SPDX-License-Identifier: MIT
#pragma once
// Random numbers that are a pure function of a key and a counter (Philox4x32-10), and normal
// variates made from them with nothing but IEEE operations that every machine rounds alike
// (+, -, *, /, sqrt): the same seed gives the same numbers everywhere, in any order and on
// any number of threads.

#include <array>
#include <cstdint>

using PhiloxWords = std::array<uint32_t, 4>;
using PhiloxKey = std::array<uint32_t, 2>;

// The Philox4x32 block function with 10 rounds: four 32-bit words for one counter value.
PhiloxWords Philox4x32(PhiloxWords counter, PhiloxKey key);

// A uniform number in (0, 1) from 52 random bits: (2k + 1) / 2^53, never 0 or 1, and 1 - u
// is exact as well.
double UniformOpen(uint32_t high, uint32_t low);

// The natural logarithm of a positive finite x, to within a few units in the last place,
// computed from its binary exponent and a series.
double PortableLog(double x);

// The standard normal quantile of p in (0, 1): the rational approximations of Wichura's
// algorithm AS 241 (about 16 digits).
double NormalQuantile(double p);
