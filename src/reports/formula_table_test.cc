// SPDX-License-Identifier: MIT
#include "reports/formula_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "classify/classification_result.h"
#include "classify/evaluate_sample.h"
#include "formula/formula_totals.h"
#include "reports/print_mask.h"
#include "shell/program_state.h"
#include "testing/fixture_file.h"
#include "testing/sample_fixture.h"

namespace {

// The worked analyses whose names the classification tests know; Cr2O3 "*" in the first.
const std::vector<std::string> kSampleA = {"HBL A1", "45", "1.5", "10",  "*", "15", "0.2",
                                           "12",     "11", "2",   "0.5", "0", "0",  "97.20"};
const std::vector<std::string> kSampleB = {"HBL B1", "45", "1.5", "10",  "0", "10", "5.5",  "0.2",
                                           "12",     "11", "2",   "0.5", "0", "0",  "97.70"};

int CountLines(const std::string& text) {
  int lines = 0;
  for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2))
    ++lines;
  return lines;
}

class FormulaTableTest : public testing::Test {
 protected:
  void SetUp() override { ResetProgramState(); }

  // The lines of sample 1 of the samples, evaluated as entry 6 does.
  static std::vector<std::string> TableOf(int structure, const Samples& samples) {
    LoadSamples(structure, samples);
    EvaluateSample(1);
    ComputeFormulaTotals();
    std::vector<std::string> lines;
    FormulaTableLines(lines);
    return lines;
  }
};

TEST_F(FormulaTableTest, TablesOfBothStructuresMatchTheirFixturesByteForByte) {
  struct Case {
    int structure;
    const std::vector<std::string>& sample;
    const char* fixture;
  };
  const Case cases[] = {{1, kSampleA, "table_a.txt"}, {2, kSampleB, "table_b.txt"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    LoadSamples(c.structure, {c.sample});
    const std::string text = FormulaTablesText(1, 1);
    EXPECT_EQ(text, Fixture(c.fixture, text));
  }
}

TEST_F(FormulaTableTest, TablesOfSeveralSamplesFollowEachOtherInFileOrder) {
  LoadSamples(1, {kSampleA, kSampleA});
  sampleFile.records[2].name = "HBL A2";
  std::string second = FixtureBytes("table_a.txt");
  second.replace(0, 15, "Sample   HBL A2");
  EXPECT_EQ(FormulaTablesText(1, 2), FixtureBytes("table_a.txt") + second);
}

TEST_F(FormulaTableTest, WeightTooWideForItsMaskKeepsTheLabelInItsColumn) {
  std::vector<std::string> sample = kSampleA;
  sample[1] = "100";
  std::vector<std::string> lines = TableOf(1, {sample});
  EXPECT_EQ(lines[2].substr(0, 23), "SiO2       %100.00     ");
  EXPECT_EQ(lines[2].substr(23, 3), "TSi");
}

TEST_F(FormulaTableTest, AbsurdNumbersLengthenTheirLinesButNeverBreakThem) {
  std::vector<std::string> sample = kSampleA;
  sample[1] = "1E30";
  std::vector<std::string> lines = TableOf(1, {sample});
  ASSERT_EQ(lines.size(), 66u);
  EXPECT_EQ(lines[2].substr(0, 12), "SiO2       %");
  EXPECT_GT(lines[2].size(), 80u);
  EXPECT_EQ(CountLines(FormulaTablesText(1, 1)), 66);
}

TEST_F(FormulaTableTest, MethodLinesPadToTheNameColumnEvenWithoutAName) {
  std::vector<std::string> lines = TableOf(1, {kSampleA});
  classification[1].mineralName = "";
  classification[2].mineralName = "Abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrs";  // 45
  FormulaTableLines(lines);
  EXPECT_EQ(lines[33], "Fe2+                   Calcic       ");
  EXPECT_EQ(lines[34].size(), 81u);  // the name ends at column 81, on its own line
  EXPECT_EQ(lines.size(), 66u);
  for (int i = 38; i < 66; ++i) EXPECT_EQ(lines[i], "") << "line " << i + 1;
}

TEST_F(FormulaTableTest, ControlBytesOfANamePrintAsBlanks) {
  std::vector<std::string> sample = kSampleA;
  sample[0] = std::string(
      "A\tB\x1b"
      "E\x7f"
      "C\r\n\f\0Z",
      12);
  std::vector<std::string> lines = TableOf(1, {sample});
  EXPECT_EQ(lines[0], "Sample   A B E C    Z");
  EXPECT_EQ(CountLines(FormulaTablesText(1, 1)), 66);
}

TEST(AppendMask, RoundsRightAlignsAndMarksOverflow) {
  struct Case {
    float value;
    const char* mask;
    const char* text;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {0, "##.##", " 0.00"},
      {0.125f, "##.##", " 0.12"},  // an exact half to even
      {1.365f, "##.##", " 1.37"},  // the float's exact value: 1.36500001
      {0.015f, "##.##", " 0.01"},  // 0.0149999997
      {0.775f, "     #.##", "     0.77"},
      {96.525f, "Total     ###.##", "Total      96.53"},
      {3.0015f, "  ##.###", "   3.001"},  // 3.00149989
      {7.0005f, "  ##.###", "   7.001"},  // 7.00050020
      {45.237f, "##.##", "45.24"},
      {99.99f, "##.##", "99.99"},
      {99.995f, "##.##", "%100.00"},
      {100, "##.##", "%100.00"},
      {-5, "##.##", "-5.00"},
      {-12.3f, "##.##", "%-12.30"},
      {0.5f, "  ##.###", "   0.500"},
      {-0.0004f, "  ##.###", "  -0.000"},
      {23.001f, "  ##.###", "  23.001"},
      {123.4f, "  ##.###", "  %123.400"},
      {97.2f, "Total     ###.##", "Total      97.20"},
      {1000, "Total     ###.##", "Total     %1000.00"},
      {0.25f, "     #.##", "     0.25"},
      {10, "     #.##", "     %10.00"},
      {nan, "##.##", "  NaN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string text = "x";
    AppendMask(text, c.value, c.mask);
    EXPECT_EQ(text, std::string("x") + c.text);
  }
}

}  // namespace
