#include "reports/export_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/oxide_tables.h"
#include "platform/files.h"
#include "screen/shell_state.h"
#include "shell/program_state.h"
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
    EXPECT_EQ(ExportText(c.method),
              platform::ReadWholeFile(std::string(KALDORIX_TEST_DATA) + "/" + c.fixture));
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

}  // namespace
