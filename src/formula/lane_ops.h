// SPDX-License-Identifier: MIT
#pragma once
// The few lane operations that depend on the instruction set, in two implementations: SSE2
// (the x86-64 baseline) and a portable one in GCC/Clang vector extensions and plain element
// access, which the compiler turns into the target's own vector instructions (NEON on
// aarch64) or scalar code. The portable one is chosen on every target without SSE2, and on
// x86-64 when KALDORIX_PORTABLE_LANES is defined (the CMake option of that name). Both give
// each lane the bits the same IEEE operation gives a lone value: a conversion rounds to
// nearest as a scalar one does and keeps a NaN a NaN.

#include <cstring>

#include "formula/lane_types.h"

// Fused multiply-adds and reassociation change bits (the CMake build turns contraction off);
// -ffast-math would make both legal, and NaN tests vanish.
#if defined(__FAST_MATH__)
#error "the calculation needs IEEE arithmetic: build it without -ffast-math"
#endif

#if defined(__SSE2__) && !defined(KALDORIX_PORTABLE_LANES)
#define KALDORIX_SSE2_LANES 1
#include <emmintrin.h>
#else
#define KALDORIX_SSE2_LANES 0
#endif

using Float2 = float __attribute__((vector_size(8)));
using Byte16 = char __attribute__((vector_size(16)));

// Four floats from memory of any alignment, and back.
inline Float4 Load4(const float* p) {
  Float4 x;
  std::memcpy(&x, p, sizeof x);
  return x;
}
inline void Store4(float* p, Float4 x) { std::memcpy(p, &x, sizeof x); }

// Two floats from memory of any alignment, and back.
inline Float2 Load2(const float* p) {
  Float2 x;
  std::memcpy(&x, p, sizeof x);
  return x;
}
inline void Store2(float* p, Float2 x) { std::memcpy(p, &x, sizeof x); }

#if KALDORIX_SSE2_LANES

// Both lanes widened to double, exactly.
inline Double2 Widen2(Float2 x) {
  __m128 f;
  std::memcpy(&f, &x, sizeof x);  // the high half is never read
  return _mm_cvtps_pd(f);
}
// Lanes 0, 1 (low) and 2, 3 (high) widened to double, exactly.
inline Double2 WidenLow(Float4 x) { return _mm_cvtps_pd(x); }
inline Double2 WidenHigh(Float4 x) { return _mm_cvtps_pd(_mm_movehl_ps(x, x)); }

// The nearest float of each lane.
inline Float2 Narrow2(Double2 x) {
  const __m128 f = _mm_cvtpd_ps(x);
  Float2 r;
  std::memcpy(&r, &f, sizeof r);
  return r;
}
// The nearest floats of low's lanes (lanes 0, 1) and high's (lanes 2, 3).
inline Float4 NarrowJoin(Double2 low, Double2 high) {
  return _mm_movelh_ps(_mm_cvtpd_ps(low), _mm_cvtpd_ps(high));
}

// Bit i set when lane i of the mask is.
inline int LaneBits(Mask4 m) { return _mm_movemask_ps(reinterpret_cast<__m128>(m)); }

// Rows a, b, c, d of a 4 x 4 matrix made its columns.
inline void Transpose4(Float4& a, Float4& b, Float4& c, Float4& d) {
  __m128 w = a, x = b, y = c, z = d;
  _MM_TRANSPOSE4_PS(w, x, y, z);
  a = w, b = x, c = y, d = z;
}

// Bit i set when byte i of the 16 from p is c.
inline unsigned MatchingBytes16(const char* p, char c) {
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(c))));
}

#else

inline Double2 Widen2(Float2 x) { return __builtin_convertvector(x, Double2); }
inline Double2 WidenLow(Float4 x) { return Widen2(Float2{x[0], x[1]}); }
inline Double2 WidenHigh(Float4 x) { return Widen2(Float2{x[2], x[3]}); }

inline Float2 Narrow2(Double2 x) { return __builtin_convertvector(x, Float2); }
inline Float4 NarrowJoin(Double2 low, Double2 high) {
  const Float2 l = Narrow2(low), h = Narrow2(high);
  return Float4{l[0], l[1], h[0], h[1]};
}

inline int LaneBits(Mask4 m) { return (m[0] & 1) | (m[1] & 2) | (m[2] & 4) | (m[3] & 8); }

inline void Transpose4(Float4& a, Float4& b, Float4& c, Float4& d) {
  const Float4 w{a[0], b[0], c[0], d[0]}, x{a[1], b[1], c[1], d[1]};
  const Float4 y{a[2], b[2], c[2], d[2]}, z{a[3], b[3], c[3], d[3]};
  a = w, b = x, c = y, d = z;
}

inline unsigned MatchingBytes16(const char* p, char c) {
  Byte16 bytes;
  std::memcpy(&bytes, p, sizeof bytes);
  const Byte16 equal = bytes == c;  // all bits set where equal
  unsigned bits = 0;
  for (int i = 0; i < 16; ++i) bits |= static_cast<unsigned>(equal[i] & 1) << i;
  return bits;
}

#endif
