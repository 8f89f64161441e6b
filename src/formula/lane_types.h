// SPDX-License-Identifier: MIT
#pragma once
// The vector types of the lanes, for declarations: four 32-bit lanes (lane m - 1 holding
// method m), their comparison masks and lanes of double. The operations on them are in
// method_lanes.h, which only the calculation's own files include.

#include <cstdint>

using Float4 = float __attribute__((vector_size(16)));
using Mask4 = int32_t __attribute__((vector_size(16)));  // a comparison: all bits set where true
using Double2 = double __attribute__((vector_size(16)));

// Lanes of double for the formulas worked in double: methods 1 and 2 low, 3 and 4 high. Two
// halves rather than one 32-byte vector, which the SSE2 calling convention has no register for.
struct Double4 {
  Double2 low, high;
};
