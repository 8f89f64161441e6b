#include "formula/fast_value_number.h"

#include <cstdint>

#include "datafile/sample_file.h"

namespace {

// Powers of ten that a double holds exactly.
constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kMaxDigits = 15;  // any 15-digit integer is exact in a double

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

float FastValueNumber(const std::string& text) {
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end && *p == ' ') ++p;
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';

  uint64_t mantissa = 0;
  int digits = 0;
  int decimals = 0;
  while (p < end && IsDigit(*p)) mantissa = mantissa * 10 + (*p++ - '0'), ++digits;
  if (p < end && *p == '.') {
    ++p;
    while (p < end && IsDigit(*p)) mantissa = mantissa * 10 + (*p++ - '0'), ++digits, ++decimals;
  }
  // No digits ("*", ""), a possible exponent, or more digits than are exact: the general
  // reader decides.
  if (digits == 0 || digits > kMaxDigits || (p < end && (*p == 'e' || *p == 'E'))) {
    return ValueNumber(text);
  }
  // Both operands are exact, so the one division is the correctly rounded value of the
  // decimal, as the general reader gives it; rounding it to 32 bits is the same step too.
  const double magnitude = static_cast<double>(mantissa) / kPowersOfTen[decimals];
  return static_cast<float>(negative ? -magnitude : magnitude);
}
