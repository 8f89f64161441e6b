#include "formula/format_fixed.h"

#include <gtest/gtest.h>

#include <limits>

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

}  // namespace
