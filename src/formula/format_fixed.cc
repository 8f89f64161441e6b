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

// Writes the decimal digits of a non-negative integral value so that they end at `end`, at
// least `width` of them (leading zeros); returns their start.
char* WriteDigitsBefore(char* end, double magnitude, int width) {
  char* p = end;
  if (magnitude < 0x1p32) {
    // Every value that has been through the calculation: two digits per division.
    static constexpr char kPairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    uint32_t k = static_cast<uint32_t>(magnitude);
    for (; k >= 100; k /= 100) {
      p -= 2;
      std::memcpy(p, kPairs + 2 * (k % 100), 2);
    }
    if (k >= 10) {
      p -= 2;
      std::memcpy(p, kPairs + 2 * k, 2);
    } else if (k > 0) {
      *--p = static_cast<char>('0' + k);
    }
  } else {
    // Beyond 64 bits the value, an integral float, is written in full by the exact conversion.
    char digits[48];
    char* stop =
        magnitude < 0x1p63
            ? std::to_chars(digits, digits + sizeof digits, static_cast<int64_t>(magnitude)).ptr
            : std::to_chars(digits, digits + sizeof digits, magnitude, std::chars_format::fixed, 0)
                  .ptr;
    p -= stop - digits;
    std::memcpy(p, digits, stop - digits);
  }
  while (end - p < width) *--p = '0';
  return p;
}

char* WriteFixed(char* out, float x, double scale, int decimals) {
  const float t = Store32(x * scale);
  if (std::isnan(t)) return std::strcpy(out, "NaN") + 3;
  if (std::isinf(t)) return t > 0 ? std::strcpy(out, "Inf") + 3 : std::strcpy(out, "-Inf") + 4;

  // The digits, at least one before the point, right-aligned in a buffer of their own.
  char buffer[kMaxFixedLength];
  char* end = buffer + sizeof buffer;
  const char* digits = WriteDigitsBefore(end, RoundHalfEven(std::fabs(double{t})), decimals + 1);
  const int whole = static_cast<int>(end - digits) - decimals;

  char* p = out;
  // The sign comes from the scaled value, not the rounded one, so -0.0004 prints as "-0.000".
  if (t < 0) *p++ = '-';
  std::memcpy(p, digits, whole);
  p += whole;
  *p++ = '.';
  std::memcpy(p, digits + whole, decimals);
  return p + decimals;
}

}  // namespace

char* WriteFixed2(char* out, float x) { return WriteFixed(out, x, 100, 2); }

char* WriteFixed3(char* out, float x) { return WriteFixed(out, x, 1000, 3); }

std::string FormatFixed2(float x) {
  char text[kMaxFixedLength];
  return std::string(text, WriteFixed2(text, x));
}

std::string FormatFixed3(float x) {
  char text[kMaxFixedLength];
  return std::string(text, WriteFixed3(text, x));
}
