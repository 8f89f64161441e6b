#include "formula/fast_value_number.h"

#include <gtest/gtest.h>

#include <bit>
#include <random>
#include <string>

#include "../../tests/analyses_loader.h"
#include "datafile/sample_file.h"
#include "shell/shell_state.h"

namespace {

// Same bits, so that 0 and -0 count as different.
void ExpectSameAsValueNumber(const std::string& text) {
  EXPECT_EQ(std::bit_cast<uint32_t>(FastValueNumber(text)),
            std::bit_cast<uint32_t>(ValueNumber(text)))
      << '"' << text << '"';
}

TEST(FastValueNumber, AgreesWithValueNumberOnAwkwardTexts) {
  const char* texts[] = {
      "",
      "*",
      " ",
      "-",
      "+",
      ".",
      "-.",
      "0",
      "-0",
      "+0",
      "0.0",
      "-0.000",
      "12.5",
      " 12.5",
      "12.5 ",
      "12.5x",
      "1,5",
      ".5",
      "5.",
      "-.5",
      "+.5",
      "1e3",
      "1E3",
      "1e",
      "1e+",
      "2.5E-3",
      "1.2.3",
      "--1",
      "+-1",
      " - 1",
      "99.995",
      "0.1",
      "0.3",
      "0.7",
      "1.34",
      "8.001",
      "123456789012345",
      "1234567890123456",
      "0.000000000000001",
      "0.0000000000000000000001",
      "0.00000000000000000000001",
      "9007199254740993",
      "3.4028235e38",
      "1e39",
      "-1e39",
      "340282356779733661637539395458142568448",
      "1e-46",
      "1e-40",
      "0000000000000000000012.5",
      "12.50000000000000000000",
  };
  for (const char* text : texts) ExpectSameAsValueNumber(text);
}

TEST(FastValueNumber, AgreesWithValueNumberOnRandomDecimals) {
  std::mt19937 random(20240611);
  const std::string alphabet = "0123456789012345678901234567890123456789.-+ eE*";
  std::uniform_int_distribution<int> length(0, 24);
  std::uniform_int_distribution<int> pick(0, static_cast<int>(alphabet.size()) - 1);
  std::uniform_int_distribution<int> digit(0, 9);
  std::uniform_int_distribution<int> places(0, 8);
  for (int i = 0; i < 100000; ++i) {
    std::string text;
    if (i % 2 == 0) {
      // Analysis-like: digits, a point and a few decimals.
      for (int d = 1 + places(random) % 4; d > 0; --d)
        text += static_cast<char>('0' + digit(random));
      text += '.';
      for (int d = places(random); d > 0; --d) text += static_cast<char>('0' + digit(random));
    } else {
      for (int n = length(random); n > 0; --n) text += alphabet[pick(random)];
    }
    ExpectSameAsValueNumber(text);
    if (HasFailure()) return;
  }
}

TEST(FastValueNumber, AgreesWithValueNumberOnEveryRealValue) {
  ResetProgramState();
  for (const char* file : {"structure_a_1.dat", "structure_b_1.dat", "structure_b_6.dat"}) {
    ASSERT_TRUE(LoadAnalyses(file));
    for (int s = 1; s <= sampleFile.sampleCount; ++s) {
      for (int v = 1; v <= sampleFile.variableCount; ++v) {
        ExpectSameAsValueNumber(sampleFile.records[s].values[v]);
      }
    }
  }
}

}  // namespace
