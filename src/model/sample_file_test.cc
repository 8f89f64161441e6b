// SPDX-License-Identifier: MIT
#include "model/sample_file.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "classify/calculation_state.h"
#include "testing/analyses_loader.h"

namespace {

TEST(ValueNumber, TakesTheLeadingDecimalNumber) {
  struct Case {
    const char* text;
    float value;
  };
  const Case cases[] = {
      {"48.21", 48.21f}, {"  -1.5", -1.5f}, {"+3", 3.0f},      {".5", 0.5f},
      {"5.", 5.0f},      {"1.2E1", 12.0f},  {"1.2e-1", 0.12f}, {"1.2E", 1.2f},
      {"12abc", 12.0f},  {"7.1.2", 7.1f},   {"*", 0.0f},       {"", 0.0f},
      {"   ", 0.0f},     {"- 5", 0.0f},     {".", 0.0f},       {"E5", 0.0f},
      {"1e39", 0.0f},    {"-1e39", 0.0f},   {"1e400", 0.0f},   {"3.4028235e38", FLT_MAX},
      {"1e30", 1e30f},   {"1e-400", 0.0f},  {"\t5", 0.0f},     {"1.5e+", 1.5f},
      {"25e-1x", 2.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ValueNumber(c.text), c.value);
  }
}

// The double reading stored as a float: the bits the direct 32-bit reading of a short decimal
// must give.
float ThroughDouble(const std::string& text) {
  const double value = LeadingNumber(text);
  return std::fabs(value) < 0x1.ffffffp127 ? static_cast<float>(value) : 0.0f;
}

TEST(ValueNumber, ReadsShortDecimalsToTheBitsOfTheDoubleReading) {
  // Every text of up to five digits with the point at every place, signs, and the seven- and
  // eight-digit edge of the direct reading.
  std::vector<std::string> texts = {"9999999",   "999999.9",  ".9999999", "16777215", "16777217",
                                    "1677721.7", "0.0000001", "99999999", "-0.0",     "+.0000005",
                                    "8.388609",  "0.1e1",     "  1.25e",  "1.5E+2"};
  char digits[16];
  for (int length = 1; length <= 5; ++length) {
    int limit = 1;
    for (int i = 0; i < length; ++i) limit *= 10;
    for (int v = 0; v < limit; ++v) {
      std::snprintf(digits, sizeof digits, "%0*d", length, v);
      for (int point = 0; point <= length; ++point) {
        std::string text(digits);
        text.insert(static_cast<std::size_t>(point), ".");
        texts.push_back(v % 3 == 0 ? "-" + text : text);
      }
      texts.emplace_back(digits);
    }
  }
  std::mt19937 random(20261224);
  std::uniform_int_distribution<int> seven(0, 9999999), place(0, 7);
  for (int i = 0; i < 200000; ++i) {
    char text[16];
    std::snprintf(text, sizeof text, "%07d", seven(random));
    std::string t(text);
    t.insert(static_cast<std::size_t>(place(random)), ".");
    texts.push_back(t);
  }
  for (const std::string& text : texts) {
    ASSERT_EQ(std::bit_cast<uint32_t>(ValueNumber(text)),
              std::bit_cast<uint32_t>(ThroughDouble(text)))
        << '"' << text << '"';
  }
}

TEST(HasLeadingNumber, TellsADeterminedValueFromOneThatCountsAsZero) {
  for (const char* text : {"0", "0.00", "  -1.5", ".5", "12abc", "1e39"})
    EXPECT_TRUE(HasLeadingNumber(text)) << text;
  for (const char* text : {"*", "", "   ", "n.d.", "- 5", ".", "E5", "\t5"})
    EXPECT_FALSE(HasLeadingNumber(text)) << text;
}

// A plain decimal (sign, digits, point) read by the general conversion, for comparison with the
// direct reading of short decimals.
double GeneralConversion(std::string text) {
  if (!text.empty() && text[0] == '+') text.erase(0, 1);
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

void ExpectSameAsGeneralConversion(const std::string& text) {
  EXPECT_EQ(std::bit_cast<uint64_t>(LeadingNumber(text)),
            std::bit_cast<uint64_t>(GeneralConversion(text)))
      << '"' << text << '"';
}

TEST(LeadingNumber, ReadsPlainDecimalsToTheSameBitsAsTheGeneralConversion) {
  const char* texts[] = {
      "0",
      "-0",
      "+0",
      "0.0",
      "-0.000",
      "12.5",
      "5.",
      ".5",
      "-.5",
      "+.5",
      "0.1",
      "0.3",
      "0.7",
      "1.34",
      "8.001",
      "99.995",
      "123456789012345",
      "1234567890123456",
      "0.000000000000001",
      "0.0000000000000000000001",
      "9007199254740993",
      "0000000000000000000012.5",
      "12.50000000000000000000",
  };
  for (const char* text : texts) ExpectSameAsGeneralConversion(text);

  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> digit(0, 9), places(0, 8), sign(0, 3);
  for (int i = 0; i < 100000 && !HasFailure(); ++i) {
    std::string text = sign(random) == 0 ? "-" : "";
    for (int d = 1 + places(random) % 4; d > 0; --d) text += static_cast<char>('0' + digit(random));
    text += '.';
    for (int d = places(random) * (1 + i % 3); d > 0; --d)
      text += static_cast<char>('0' + digit(random));
    ExpectSameAsGeneralConversion(text);
  }
}

TEST(LeadingNumber, NumbersBeyondDoubleRangeAreInfiniteAndTinyOnesZero) {
  EXPECT_EQ(LeadingNumber("1e400"), HUGE_VAL);
  EXPECT_EQ(LeadingNumber("-1" + std::string(400, '0')), -HUGE_VAL);
  EXPECT_EQ(LeadingNumber("1e-400"), 0.0);
  EXPECT_EQ(LeadingNumber("0." + std::string(400, '0') + "1"), 0.0);
}

TEST(LeadingNumber, ReadsEveryRealValueToTheSameBitsAsTheGeneralConversion) {
  ResetCalculationState();
  for (const char* file : {"structure_a_1.dat", "structure_b_1.dat", "structure_b_6.dat"}) {
    ASSERT_TRUE(LoadAnalyses(file));
    for (int s = 1; s <= sampleFile.sampleCount; ++s)
      for (int v = 1; v <= sampleFile.variableCount; ++v) {
        const std::string& text = sampleFile.records[s].values[v];
        if (text != "*" && !text.empty()) ExpectSameAsGeneralConversion(text);
      }
  }
}

}  // namespace
