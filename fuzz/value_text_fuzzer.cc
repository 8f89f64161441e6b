// SPDX-License-Identifier: MIT
// The conversion of value texts to numbers and of stored numbers to fixed-point texts. The
// number of a text must be the correctly rounded value of its leading decimal number (as the
// C library reads that prefix, which the quick path for plain decimals must agree with to the
// bit); a stored value is that number as 32 bits, or 0 when it does not fit; the fixed-point
// texts have their digits and read back within half a unit of their last decimal (and the
// rounding of the scaled value to 32 bits).

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "formula/format_fixed.h"
#include "fuzz_check.h"
#include "model/sample_file.h"

namespace {

bool Digit(char c) { return c >= '0' && c <= '9'; }

// The leading decimal number as the data-file rules describe it: blanks, a sign, digits with
// at most one point (at least one digit), an exponent only when digits follow its letter.
std::string ReferencePrefix(const std::string& text) {
  std::size_t i = text.find_first_not_of(' ');
  if (i == std::string::npos) return "";
  const std::size_t start = i;
  if (text[i] == '+' || text[i] == '-') ++i;
  std::size_t digitsBefore = 0, digitsAfter = 0;
  while (i < text.size() && Digit(text[i])) ++i, ++digitsBefore;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && Digit(text[i])) ++i, ++digitsAfter;
  }
  if (digitsBefore + digitsAfter == 0) return "";
  if (i + 1 < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    if (text[j] == '+' || text[j] == '-') ++j;
    if (j < text.size() && Digit(text[j])) {
      while (j < text.size() && Digit(text[j])) ++j;
      i = j;
    }
  }
  return text.substr(start, i - start);
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// "-" optional, digits, a point, exactly `decimals` digits; or a text of a value not finite.
bool FixedShape(const std::string& text, std::size_t decimals) {
  if (text == "NaN" || text == "Inf" || text == "-Inf") return true;
  std::size_t point = text.find('.');
  if (point == std::string::npos || text.size() - point - 1 != decimals) return false;
  std::size_t first = text[0] == '-' ? 1 : 0;
  if (point == first) return false;
  for (std::size_t i = first; i < text.size(); ++i)
    if (i != point && !Digit(text[i])) return false;
  return true;
}

void CheckFixed(float value) {
  const std::string two = FormatFixed2(value), three = FormatFixed3(value);
  FUZZ_REQUIRE(FixedShape(two, 2), "FormatFixed2 gives digits, a point and two decimals");
  FUZZ_REQUIRE(FixedShape(three, 3), "FormatFixed3 gives digits, a point and three decimals");
  if (std::isnan(value)) {
    FUZZ_REQUIRE(two == "NaN" && three == "NaN", "NaN prints as NaN");
    return;
  }
  if (std::isinf(value)) {
    FUZZ_REQUIRE(two == (value > 0 ? "Inf" : "-Inf"), "an infinity prints as Inf");
    return;
  }
  // The scaled value is rounded to 32 bits before its integer is taken: half a unit of the
  // last decimal plus that rounding (below 2^-24 of the value; below 1e15 a double holds
  // every digit of the texts).
  if (std::fabs(value) < 1e15) {
    const double x = value, slack = 0x1p-23 * std::fabs(x);
    FUZZ_REQUIRE(std::fabs(LeadingNumber(two) - x) <= 0.005 + slack,
                 "FormatFixed2 reads back within half a unit");
    FUZZ_REQUIRE(std::fabs(LeadingNumber(three) - x) <= 0.0005 + slack,
                 "FormatFixed3 reads back within half a unit");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string prefix = ReferencePrefix(text);
  const double expected = prefix.empty() ? 0.0 : std::strtod(prefix.c_str(), nullptr);
  const double number = LeadingNumber(text);
  FUZZ_REQUIRE(SameBits(number, expected), "LeadingNumber reads the prefix correctly rounded");

  const float stored = ValueNumber(text);
  if (std::fabs(expected) < 0x1.ffffffp127)
    FUZZ_REQUIRE(SameBits(stored, static_cast<float>(expected)),
                 "a value is its number in 32 bits");
  else
    FUZZ_REQUIRE(stored == 0.0f, "a value beyond float range counts as 0");
  CheckFixed(stored);

  // The raw bits of the input as a float: also the values no text leads to (NaN, infinities).
  if (size >= 4) {
    float raw;
    std::memcpy(&raw, data, sizeof raw);
    CheckFixed(raw);
  }
  return 0;
}
