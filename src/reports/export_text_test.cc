// SPDX-License-Identifier: MIT
#include "reports/export_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "formula/calculate_formula.h"
#include "formula/format_fixed.h"
#include "formula/formula_totals.h"
#include "model/oxide_tables.h"
#include "screen/shell_state.h"
#include "shell/program_state.h"
#include "testing/analyses_loader.h"
#include "testing/fixture_file.h"
#include "testing/sample_fixture.h"

namespace {

class ExportTextTest : public testing::Test {
 protected:
  void SetUp() override { ResetProgramState(); }

  static std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
  }
};

// The expected files were worked out independently of the program from the oxide constants and
// the calculation rules, and agree with the worked examples of the formula tests.
TEST_F(ExportTextTest, MatchesWorkedOutFilesByteForByte) {
  struct Case {
    const char* fixture;
    int structure;
    int method;
    std::vector<std::vector<std::string>> samples;
  };
  const Case cases[] = {
      {"export_b_method5.txt",
       2,
       5,
       {{"B-EX", "45", "1.5", "10", "0", "10", "5.5", "0.2", "12", "11", "2", "0.5", "0", "0",
         "97.70"},
        {"KA 2, RIM", "48.2", "0.9", "7.1", "*", "13.9", "2.5", "0.31", "13.8", "11.6", "1.41",
         "0.52", "0.02", "0.1", "0"}}},
      {"export_a_method3.txt",
       1,
       3,
       {{"A-EX", "45", "1.5", "10", "0", "15", "0.2", "12", "11", "2", "0.5", "0.1", "0.5",
         "98.70"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    SetUp();
    LoadSamples(c.structure, c.samples);
    const std::string text = ExportText(c.method);
    EXPECT_EQ(text, Fixture(c.fixture, text));
  }
}

TEST_F(ExportTextTest, NoSamplesGiveNoBytes) {
  LoadSamples(2, {});
  EXPECT_EQ(ExportText(1), "");
}

TEST_F(ExportTextTest, UndeterminedSampleIsZerosInEveryLine) {
  for (int structure = 1; structure <= 2; ++structure) {
    SCOPED_TRACE(structure);
    const int oxides = structure == 1 ? 12 : 13;
    LoadSamples(structure, {std::vector<std::string>(1 + oxides + 1, "*")});
    sampleFile.records[1].name = "ABC";
    std::vector<std::string> lines = {"\"ABC\""};
    lines.insert(lines.end(), oxides, "0");
    lines.insert(lines.end(), 3, "0.00");
    lines.insert(lines.end(), 28, "0.000");
    ASSERT_EQ(lines.size(), structure == 1 ? 44u : 45u);
    for (int method = 1; method <= 5; ++method) EXPECT_EQ(ExportText(method), Lines(lines));
  }
}

TEST_F(ExportTextTest, ValueTextsAreWrittenAsStoredAndTheTotalIsLeftOut) {
  // Texts as an import stores them: blanks, exponents, words. Only a bare "*" becomes "0".
  LoadSamples(1, {{"n 1", " 45 ", "1.5E0", "abc", " *", "*", "", "+12", "11.000", "2", ".5", "0",
                   "0", "TOTAL TEXT"}});
  std::string text = ExportText(1);
  std::vector<std::string> head = {"\"n 1\"", " 45 ",   "1.5E0", "abc", " *", "0", "",
                                   "+12",     "11.000", "2",     ".5",  "0",  "0"};
  EXPECT_EQ(text.substr(0, Lines(head).size()), Lines(head));
  EXPECT_EQ(text.find("TOTAL TEXT"), std::string::npos);
  EXPECT_EQ(sampleFile.records[1].values[4], " *");  // nothing in memory changes
}

// The export as the command's steps spell it out, sample after sample through the
// program-wide formula: four CalculateFormula runs, the totals of all five methods, and the
// formatters.
std::string ExportBySteps(int method) {
  std::string out;
  for (int s = 1; s <= sampleFile.sampleCount; ++s) {
    currentSample = s;
    for (int m = 1; m <= 4; ++m) CalculateFormula(m);
    const SampleRecord& record = sampleFile.records[s];
    out += '"' + record.name + "\"\r\n";
    for (int i = 1; i <= OxideCount(); ++i) {
      out += (record.values[i] == "*" ? "0" : record.values[i]) + "\r\n";
    }
    for (float total : {oxideTotal, halogenCorrection, correctedTotal}) {
      out += FormatFixed2(total) + "\r\n";
    }
    ComputeFormulaTotals();
    for (int k = 1; k <= kSiteCount; ++k)
      out += FormatFixed3(structuralFormula(k, method)) + "\r\n";
  }
  return out;
}

// Only the columns a method needs are calculated, and yet every real analysis exports the
// same bytes under every method, and the program-wide formula ends as the steps leave it.
TEST_F(ExportTextTest, RealAnalysesExportAsTheStepsGiveThem) {
  for (const char* file :
       {"structure_a_1.dat", "structure_a_2.dat", "structure_b_1.dat", "structure_b_2.dat"}) {
    SCOPED_TRACE(file);
    ASSERT_TRUE(LoadAnalyses(file));
    for (int method = 1; method <= kMethodCount; ++method) {
      SCOPED_TRACE(method);
      const std::string expected = ExportBySteps(method);
      const StructuralFormula formula = structuralFormula;
      const float totals[] = {oxideTotal, halogenCorrection, correctedTotal};
      ResetStructuralFormula();
      currentSample = 1;
      ASSERT_EQ(ExportText(method), expected);
      EXPECT_EQ(currentSample, sampleFile.sampleCount);
      EXPECT_EQ(std::memcmp(&formula, &structuralFormula, sizeof formula), 0);
      EXPECT_EQ(totals[0], oxideTotal);
      EXPECT_EQ(totals[1], halogenCorrection);
      EXPECT_EQ(totals[2], correctedTotal);
    }
  }
}

TEST_F(ExportTextTest, AFileOfItsOwnLeavesTheProgramWideRecordsAlone) {
  LoadSamples(1, {{"A-EX", "45", "1.5", "10", "0", "15", "0.2", "12", "11", "2", "0.5", "0.1",
                   "0.5", "98.70"}});
  const SampleFile file = sampleFile;
  const std::string expected = ExportText(3);
  ResetProgramState();
  EXPECT_EQ(ExportText(file, 1, 3), expected);
  EXPECT_EQ(currentSample, 1);
  EXPECT_EQ(oxideTotal, 0);
  EXPECT_EQ(structuralFormula(kTSi, 3), 0);
}

}  // namespace
