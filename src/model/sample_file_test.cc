#include "model/sample_file.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <random>
#include <string>

#include "screen/shell_state.h"
#include "shell/program_state.h"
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
  ResetProgramState();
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
