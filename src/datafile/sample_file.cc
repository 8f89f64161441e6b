#include "datafile/sample_file.h"

#include <charconv>
#include <cmath>
#include <cstddef>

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

}  // namespace

double LeadingNumber(const std::string& text) {
  std::size_t start = 0;
  while (start < text.size() && text[start] == ' ') ++start;
  std::size_t length = NumberLength(text, start);
  if (length == 0) return 0.0;
  // from_chars does not take a leading '+'.
  std::string number = text.substr(start, length);
  if (number[0] == '+') number.erase(0, 1);
  double value = 0.0;
  auto result = std::from_chars(number.data(), number.data() + number.size(), value);
  if (result.ec != std::errc()) return 0.0;  // out of double range
  return value;
}

float ValueNumber(const std::string& text) {
  // Magnitudes from this one up round to infinity as a float; the conversion is only made
  // for values that fit.
  constexpr double kFloatOverflow = 0x1.ffffffp127;
  double value = LeadingNumber(text);
  if (!(std::fabs(value) < kFloatOverflow)) return 0.0f;
  return static_cast<float>(value);
}

void ResetSampleFile() {
  sampleFile = SampleFile{};
  currentSample = 1;
}
