// SPDX-License-Identifier: MIT
#include "diagrams/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr int kSignificantDigits = 16;

// "E-002": the exponent letter, its sign and three digits.
std::string ExponentText(int exponent) {
  std::string digits = std::to_string(std::abs(exponent));
  return std::string(exponent < 0 ? "E-" : "E+") + std::string(3 - digits.size(), '0') + digits;
}

}  // namespace

std::string NumberText(float v) {
  const double value = std::fabs(static_cast<double>(v));
  std::string text = std::signbit(v) && value != 0 ? "-" : " ";
  if (std::isnan(value)) return text + "NaN";
  if (std::isinf(value)) return text + "Inf";
  if (value == 0) return text + "0";
  if (value == std::floor(value) && value < 1e16)
    return text + std::to_string(static_cast<uint64_t>(value));

  // The exact value of the float rounded to 16 significant digits, ties to even:
  // "d.ddddddddddddddde-XX".
  char buffer[32];
  std::to_chars_result written = std::to_chars(
      buffer, buffer + sizeof buffer, value, std::chars_format::scientific, kSignificantDigits - 1);
  std::string scientific(buffer, written.ptr);
  std::size_t e = scientific.find('e');
  std::string digits = scientific.substr(0, 1) + scientific.substr(2, e - 2);
  const int exponent = std::atoi(scientific.c_str() + e + 1);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  // Fixed notation while no more than 16 digits would follow the point: from 0.1 up.
  if (exponent >= -1 && exponent < kSignificantDigits) {
    std::size_t whole = static_cast<std::size_t>(exponent + 1);
    if (digits.size() < whole) digits.append(whole - digits.size(), '0');
    std::string fraction = digits.substr(whole);
    return text + digits.substr(0, whole) + (fraction.empty() ? "" : "." + fraction);
  }
  std::string rest = digits.substr(1);
  return text + digits.substr(0, 1) + (rest.empty() ? "" : "." + rest) + ExponentText(exponent);
}
