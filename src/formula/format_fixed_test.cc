// SPDX-License-Identifier: MIT
#include "formula/format_fixed.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace {

struct Case {
  float value;
  const char* text;
};

TEST(FormatFixed2, RoundsHalfToEvenAndKeepsTwoDecimals) {
  const Case cases[] = {
      {0.0f, "0.00"},       {0.05f, "0.05"},     {0.5f, "0.50"},     {45.237f, "45.24"},
      {100.0f, "100.00"},   {99.995f, "100.00"}, {-12.3f, "-12.30"}, {0.125f, "0.12"},
      {-12.345f, "-12.34"}, {-5.0f, "-5.00"},    {0.005f, "0.00"},   {-0.0f, "0.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(FormatFixed2(c.value), c.text);
  }
}

TEST(FormatFixed3, RoundsHalfToEvenAndKeepsThreeDecimals) {
  const Case cases[] = {
      {0.0f, "0.000"},
      {0.5f, "0.500"},
      {12.3456f, "12.346"},
      {-1.5f, "-1.500"},
      {0.007f, "0.007"},
      {0.012f, "0.012"},
      {6.695f, "6.695"},
      {1234.5678f, "1234.568"},
      // The sign is taken from the scaled value before rounding.
      {-0.0004f, "-0.000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(FormatFixed3(c.value), c.text);
  }
}

TEST(FormatFixed, IntegersBeyond32BitsKeepTheDigitRule) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  // 21474836 x 100 rounds to the 32-bit 2^31, one past the largest 32-bit integer.
  EXPECT_EQ(FormatFixed2(21474836.0f), "21474836.48");
  EXPECT_EQ(FormatFixed2(-21474836.0f), "-21474836.48");
  // Scaled to 2^32, the first value whose digits come from the exact conversion rather than a
  // 32-bit integer, and just below it.
  EXPECT_EQ(FormatFixed2(42949672.0f), "42949672.96");
  EXPECT_EQ(FormatFixed2(-42949668.0f), "-42949667.84");
  EXPECT_EQ(FormatFixed3(4294967.5f), "4294967.296");
  EXPECT_EQ(FormatFixed3(4294967.0f), "4294967.040");
  // Past 64 bits the scaled float is an integer and is written with all its digits.
  EXPECT_EQ(FormatFixed3(1e31f), "9999999790214767953607394487959.552");
  EXPECT_EQ(FormatFixed2(1e30f), "1000000033181353514096126475632.64");
  // A value whose scaled float overflows is infinite like any other infinity.
  const Case cases[] = {
      {1e36f, "Inf"},  {-std::numeric_limits<float>::max(), "-Inf"},     {kInf, "Inf"},
      {-kInf, "-Inf"}, {std::numeric_limits<float>::quiet_NaN(), "NaN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(FormatFixed3(c.value), c.text);
  }
  EXPECT_EQ(FormatFixed2(std::numeric_limits<float>::quiet_NaN()), "NaN");
}

// The digits as printf rounds the scaled value, halves to even, for every 4099th float from
// 0 to beyond 2^31 scaled: integers, halves and the largest values the rounding still touches.
TEST(FormatFixed, AgreesWithTheLibraryRoundingAcrossTheRange) {
  const uint32_t last = std::bit_cast<uint32_t>(3e7f);
  for (uint32_t bits = 0; bits <= last; bits += 4099) {
    for (float x : {std::bit_cast<float>(bits), -std::bit_cast<float>(bits)}) {
      for (int decimals : {2, 3}) {
        const float t = static_cast<float>(x * (decimals == 2 ? 100.0 : 1000.0));
        char digits[64];
        std::snprintf(digits, sizeof digits, "%.0f", std::fabs(std::nearbyint(double{t})));
        std::string expected = digits;
        expected.insert(
            0, std::string(
                   expected.size() <= std::size_t(decimals) ? decimals + 1 - expected.size() : 0,
                   '0'));
        expected.insert(expected.size() - decimals, ".");
        if (t < 0) expected.insert(0, "-");
        const std::string text = decimals == 2 ? FormatFixed2(x) : FormatFixed3(x);
        ASSERT_EQ(text, expected) << x;
        char written[kMaxFixedLength];
        char* end = decimals == 2 ? WriteFixed2(written, x) : WriteFixed3(written, x);
        ASSERT_EQ(std::string(written, end), expected);
      }
    }
  }
}

// The exact writers against printf, which rounds a double's exact value to the decimals asked
// for, exact halves to even: for floats spread over the whole range (every 65521st bit pattern)
// and for the three floats nearest each half of the last decimal up to 20 (2 decimals: 200),
// where the 32-bit product rounds the other way for about one value in a thousand.
TEST(WriteExact, RoundsTheFloatsExactValueAsPrintfDoes) {
  std::vector<float> values;
  const uint32_t largest = std::bit_cast<uint32_t>(std::numeric_limits<float>::max());
  for (uint32_t bits = 0; bits <= largest; bits += 65521)
    values.push_back(std::bit_cast<float>(bits));
  for (int half = 1; half < 40000; half += 2) {
    for (double unit : {1000.0, 100.0}) {
      const float nearest = static_cast<float>(half / (2 * unit));
      values.push_back(std::nextafter(nearest, 0.0f));
      values.push_back(nearest);
      values.push_back(std::nextafter(nearest, 2000.0f));
    }
  }
  for (float value : values) {
    for (float x : {value, -value}) {
      for (int decimals : {2, 3}) {
        char expected[64];
        // printf gives -0.0 a sign; the writers, like FormatFixed2/3, do not.
        std::snprintf(expected, sizeof expected, "%.*f", decimals, x == 0 ? 0.0 : double{x});
        char written[kMaxExactLength];
        char* end = decimals == 2 ? WriteExact2(written, x) : WriteExact3(written, x);
        ASSERT_EQ(std::string(written, end), expected) << x << " with " << decimals;
      }
    }
  }
}

TEST(WriteExact, RoundsValuesThatThe32BitProductRoundsTheOtherWay) {
  struct ExactCase {
    float value;
    const char* two;
    const char* three;
  };
  const ExactCase cases[] = {
      {1.365f, "1.37", "1.365"},     // 1.36500001: FormatFixed2 gives 1.36
      {0.015f, "0.01", "0.015"},     // 0.0149999997: FormatFixed2 gives 0.02
      {0.775f, "0.77", "0.775"},     // 0.77499998
      {96.525f, "96.53", "96.525"},  // 96.5250015
      {3.0015f, "3.00", "3.001"},    // 3.00149989: FormatFixed3 gives 3.002
      {7.0005f, "7.00", "7.001"},    // 7.00050020: FormatFixed3 gives 7.000
      {0.125f, "0.12", "0.125"},     // an exact half goes to the even digit
      {0.0625f, "0.06", "0.062"},    // and so does 0.0625 with three decimals
      {-1.365f, "-1.37", "-1.365"},
      {-0.0004f, "-0.00", "-0.000"},  // the sign of a negative value that rounds to 0
      {std::numeric_limits<float>::max(), "340282346638528859811704183484516925440.00",
       "340282346638528859811704183484516925440.000"},
      {std::numeric_limits<float>::infinity(), "Inf", "Inf"},
      {-std::numeric_limits<float>::infinity(), "-Inf", "-Inf"},
      {std::numeric_limits<float>::quiet_NaN(), "NaN", "NaN"},
  };
  for (const ExactCase& c : cases) {
    SCOPED_TRACE(c.value);
    char text[kMaxExactLength];
    EXPECT_EQ(std::string(text, WriteExact2(text, c.value)), c.two);
    EXPECT_EQ(std::string(text, WriteExact3(text, c.value)), c.three);
  }
  EXPECT_EQ(FormatFixed2(1.365f), "1.36");  // the export's rule stays that of the product
}

}  // namespace
