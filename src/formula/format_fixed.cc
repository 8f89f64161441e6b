#include "formula/format_fixed.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "formula/store32.h"

namespace {

// The integer nearest to a non-negative value, halves to the even one, as nearbyint gives it
// in the default rounding mode. From 2^23 up every float is an integer already; below it,
// adding and taking away 2^52 leaves the rounded value, without a call into the library.
double RoundHalfEven(double magnitude) {
  if (!(magnitude < 0x1p23)) return magnitude;
  return (magnitude + 0x1p52) - 0x1p52;
}

// Writes the decimal digits of a non-negative integral value to `out`; returns the end.
char* WriteDigits(char* out, char* end, double magnitude) {
  // Beyond 64 bits the value, an integral float, is written in full by the exact conversion.
  if (magnitude < 0x1p63) {
    return std::to_chars(out, end, static_cast<int64_t>(magnitude)).ptr;
  }
  return std::to_chars(out, end, magnitude, std::chars_format::fixed, 0).ptr;
}

void AppendFixed(std::string& out, float x, double scale, int decimals) {
  const float t = Store32(x * scale);
  if (std::isnan(t)) {
    out += "NaN";
    return;
  }
  if (std::isinf(t)) {
    out += t > 0 ? "Inf" : "-Inf";
    return;
  }

  // Up to 39 digits of the largest float, then sign, point and leading zeros.
  char digits[48];
  char* end = WriteDigits(digits, digits + sizeof digits, RoundHalfEven(std::fabs(double{t})));
  const int count = static_cast<int>(end - digits);

  char text[56];
  char* p = text;
  // The sign comes from the scaled value, not the rounded one, so -0.0004 prints as "-0.000".
  if (t < 0) *p++ = '-';
  if (count <= decimals) {
    *p++ = '0';
    *p++ = '.';
    for (int z = count; z < decimals; ++z) *p++ = '0';
    std::memcpy(p, digits, count);
    p += count;
  } else {
    std::memcpy(p, digits, count - decimals);
    p += count - decimals;
    *p++ = '.';
    std::memcpy(p, end - decimals, decimals);
    p += decimals;
  }
  out.append(text, p);
}

}  // namespace

void AppendFixed2(std::string& out, float x) { AppendFixed(out, x, 100, 2); }

void AppendFixed3(std::string& out, float x) { AppendFixed(out, x, 1000, 3); }

std::string FormatFixed2(float x) {
  std::string text;
  AppendFixed2(text, x);
  return text;
}

std::string FormatFixed3(float x) {
  std::string text;
  AppendFixed3(text, x);
  return text;
}
