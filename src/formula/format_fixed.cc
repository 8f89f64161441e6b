#include "formula/format_fixed.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "formula/store32.h"

namespace {

// Writes the decimal digits of a non-negative integral value to `out`; returns the end.
char* WriteDigits(char* out, char* end, double magnitude) {
  // Beyond 64 bits the value, an integral float, is written in full by the exact conversion.
  if (magnitude < 0x1p63) {
    return std::to_chars(out, end, static_cast<int64_t>(magnitude)).ptr;
  }
  return std::to_chars(out, end, magnitude, std::chars_format::fixed, 0).ptr;
}

std::string FormatFixed(float x, double scale, int decimals) {
  const float t = Store32(x * scale);
  if (std::isnan(t)) return "NaN";
  if (std::isinf(t)) return t > 0 ? "Inf" : "-Inf";

  // Up to 39 digits of the largest float, then sign, point and leading zeros.
  char digits[48];
  // The default rounding mode sends halves to the even integer.
  char* end = WriteDigits(digits, digits + sizeof digits, std::fabs(std::nearbyint(double{t})));
  const int count = static_cast<int>(end - digits);

  std::string text;
  // The sign comes from the scaled value, not the rounded one, so -0.0004 prints as "-0.000".
  if (t < 0) text += '-';
  if (count <= decimals) {
    text += "0.";
    text.append(decimals - count, '0');
    text.append(digits, count);
  } else {
    text.append(digits, count - decimals);
    text += '.';
    text.append(end - decimals, decimals);
  }
  return text;
}

}  // namespace

std::string FormatFixed2(float x) { return FormatFixed(x, 100, 2); }

std::string FormatFixed3(float x) { return FormatFixed(x, 1000, 3); }
