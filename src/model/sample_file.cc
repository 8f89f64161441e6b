// SPDX-License-Identifier: MIT
#include "model/sample_file.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

SampleFile sampleFile;
int currentSample = 1;

int VariableCountOf(int structure) { return structure == 2 ? 14 : 13; }

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the longest prefix of text[start..] that forms a number: sign, digits with an
// optional point, an optional exponent that is only taken when digits follow it.
std::size_t NumberLength(const std::string& text, std::size_t start) {
  std::size_t i = start;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return 0;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    if (j < text.size() && IsDigit(text[j])) {
      while (j < text.size() && IsDigit(text[j])) ++j;
      i = j;
    }
  }
  return i - start;
}

// Powers of ten that a double holds exactly.
constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
constexpr int kMaxExactDigits = 15;  // any 15-digit integer is exact in a double

// A sign, digits and a point scanned in one pass: the digits as one integer (exact up to 19
// of them) and how many there are, those after the point among them.
struct PlainDecimal {
  bool negative = false;
  uint64_t digits = 0;
  int count = 0;
  int decimals = 0;
  bool exponentFollows = false;  // an 'E' or 'e' after the digits
};

// Scans a plain decimal at p, in a NUL-terminated text; the NUL ends every loop, as it is no
// digit, point or exponent. Inlined, so that each reader keeps its fields in registers.
[[gnu::always_inline]] inline PlainDecimal ScanPlainDecimal(const char* p) {
  PlainDecimal number;
  number.negative = *p == '-';
  if (*p == '+' || *p == '-') ++p;
  const char* first = p;
  for (uint64_t d; (d = uint64_t{static_cast<unsigned char>(*p)} - '0') <= 9; ++p) {
    number.digits = number.digits * 10 + d;
  }
  number.count = static_cast<int>(p - first);
  if (*p == '.') {
    const char* point = ++p;
    for (uint64_t d; (d = uint64_t{static_cast<unsigned char>(*p)} - '0') <= 9; ++p) {
      number.digits = number.digits * 10 + d;
    }
    number.decimals = static_cast<int>(p - point);
    number.count += number.decimals;
  }
  number.exponentFollows = *p == 'E' || *p == 'e';
  return number;
}

// How the one-pass reading of a plain decimal ended.
enum class Reading {
  kPlain,     // a sign, at most 15 digits and a point: its value is exact
  kNoNumber,  // no digit before anything else: the text counts as 0
  kGeneral,   // an exponent or more digits follow: the general conversion decides
};

// Reads a plain decimal number at p, in a NUL-terminated text, in one pass: both the digits
// as an integer and the power of ten are exact, so the one division gives the correctly
// rounded value, the same as the general conversion.
Reading ReadPlainDecimal(const char* p, double& value) {
  const PlainDecimal number = ScanPlainDecimal(p);
  // Without a digit no exponent is taken either.
  if (number.count == 0) return Reading::kNoNumber;
  // Past 15 digits the integer may have wrapped.
  if (number.count > kMaxExactDigits || number.exponentFollows) return Reading::kGeneral;
  // Below 10^15 the digits fit a signed integer, whose conversion is the quicker one.
  const double magnitude =
      static_cast<double>(static_cast<int64_t>(number.digits)) / kPowersOfTen[number.decimals];
  value = number.negative ? -magnitude : magnitude;
  return Reading::kPlain;
}

// The number of a text that is no plain decimal, from its first character after the blanks:
// an exponent, more than 15 digits, or nothing.
[[gnu::noinline]] double GeneralNumber(const std::string& text, std::size_t start) {
  const std::size_t length = NumberLength(text, start);
  // A number whose 'E' has no digits after it ends before the 'E'.
  const std::string number = text.substr(start, length);
  double plain;
  const Reading reading = ReadPlainDecimal(number.c_str(), plain);
  if (reading == Reading::kPlain) return plain;
  if (reading == Reading::kNoNumber) return 0.0;
  // from_chars does not take a leading '+'.
  const char* from = number.c_str() + (number[0] == '+' ? 1 : 0);
  double value = 0.0;
  auto result = std::from_chars(from, number.c_str() + number.size(), value);
  // Out of double range: strtod tells an overflow (its infinity) from an underflow (0); the
  // program never changes LC_NUMERIC, so it reads the point as from_chars does.
  if (result.ec == std::errc::result_out_of_range) return std::strtod(from, nullptr);
  return value;
}

}  // namespace

double LeadingNumber(const std::string& text) {
  const char* p = text.c_str();
  while (*p == ' ') ++p;
  // Analyses are plain decimals: reading them directly makes a sample's weights several
  // times quicker than the general conversion.
  double plain;
  const Reading reading = ReadPlainDecimal(p, plain);
  if (reading == Reading::kPlain) return plain;
  if (reading == Reading::kNoNumber) return 0.0;
  return GeneralNumber(text, static_cast<std::size_t>(p - text.c_str()));
}

bool HasLeadingNumber(const std::string& text) {
  std::size_t start = 0;
  while (start < text.size() && text[start] == ' ') ++start;
  return NumberLength(text, start) > 0;
}

bool IsNumberText(const std::string& text) {
  return !text.empty() && NumberLength(text, 0) == text.size();
}

namespace {

// The value of a text that is no short decimal, through its double reading.
[[gnu::noinline]] float LongValueNumber(const std::string& text) {
  // Magnitudes from this one up round to infinity as a float; the conversion is only made
  // for values that fit.
  constexpr double kFloatOverflow = 0x1.ffffffp127;
  double value = LeadingNumber(text);
  if (!(std::fabs(value) < kFloatOverflow)) return 0.0f;
  return static_cast<float>(value);
}

// Powers of ten that a float holds exactly.
constexpr float kPowersOfTen32[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f};
constexpr int kMaxShortDigits = 7;  // below 2^24: exact in a float

}  // namespace

float ValueNumber(const std::string& text) {
  // A short plain decimal is read straight to 32 bits: its digits and the power of ten are
  // both exact floats, and for a quotient of two floats rounding to double first and then to
  // 32 bits gives what rounding once gives (a double holds more than twice a float's digits),
  // so the one float division gives the bits of the double reading stored as a float.
  const char* p = text.c_str();
  while (*p == ' ') ++p;
  const PlainDecimal number = ScanPlainDecimal(p);
  if (number.count == 0) return 0.0f;
  if (number.count > kMaxShortDigits || number.exponentFollows) return LongValueNumber(text);
  const float magnitude =
      static_cast<float>(static_cast<int32_t>(number.digits)) / kPowersOfTen32[number.decimals];
  return number.negative ? -magnitude : magnitude;
}

void ResetSampleFile() {
  sampleFile = SampleFile{};
  currentSample = 1;
}
