// SPDX-License-Identifier: MIT
// Every real analysis and every sample placed just either side of a group or name threshold,
// under all five methods, against the frozen golden file: group, name, diagram code, the
// diagrams used by that formula alone, the analysis totals and the 28 formula values as the
// export writes them. The file was checked line by line against an independent reading of
// the rules (tests/golden/golden.py, which also documents how to regenerate it).

#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <string>
#include <vector>

#include "classify/calculation_state.h"
#include "classify/classification_result.h"
#include "classify/classify_formula.h"
#include "classify/evaluate_sample.h"
#include "formula/format_fixed.h"
#include "formula/formula_totals.h"
#include "formula/structural_formula.h"
#include "testing/analyses_loader.h"

namespace {

const char* const kGoldenFiles[] = {
    "analyses/structure_a_1.dat", "analyses/structure_a_2.dat", "analyses/structure_a_3.dat",
    "analyses/structure_a_4.dat", "analyses/structure_a_5.dat", "analyses/structure_a_6.dat",
    "analyses/structure_b_1.dat", "analyses/structure_b_2.dat", "analyses/structure_b_3.dat",
    "analyses/structure_b_4.dat", "analyses/structure_b_5.dat", "analyses/structure_b_6.dat",
    "golden/thresholds_1.dat",    "golden/thresholds_2.dat",    "golden/thresholds_3.dat",
};

// The golden line of method m of the sample just evaluated, whose results are given.
std::string GoldenLine(const std::string& file, int sample, int method,
                       const ClassificationResult& result) {
  ResetClassification();
  ClassifyFormula(method);
  std::string used;
  for (int code = 1; code <= kDiagramCount; ++code) used += std::to_string(diagramsUsed[code]);
  std::string line = file + "\t" + std::to_string(sample) + "\t" + sampleFile.records[sample].name +
                     "\t" + std::to_string(method) + "\t" + std::string(result.group) + "\t\"" +
                     std::string(result.mineralName) + "\"\t" + std::to_string(result.diagramCode) +
                     "\t" + used;
  for (float total : {oxideTotal, halogenCorrection, correctedTotal}) {
    line += "\t" + FormatFixed2(total);
  }
  for (int row = 1; row <= kSiteCount; ++row) {
    line += "\t" + FormatFixed3(structuralFormula(row, method));
  }
  return line;
}

std::vector<std::string> ActualLines() {
  std::vector<std::string> lines;
  for (const char* file : kGoldenFiles) {
    if (!LoadAnalysesFile(std::string(KALDORIX_TEST_DATA) + "/" + file)) {
      ADD_FAILURE() << "cannot read " << file;
      continue;
    }
    for (int s = 1; s <= sampleFile.sampleCount; ++s) {
      EvaluateSample(s);
      ComputeFormulaTotals();
      const auto results = classification;
      for (int m = 1; m <= kMethodCount; ++m) {
        lines.push_back(GoldenLine(file, s, m, results[m]));
      }
    }
  }
  return lines;
}

TEST(GoldenTest, EveryAnalysisAndThresholdSampleMatchesTheFrozenFile) {
  ResetCalculationState();
  std::ifstream in(std::string(KALDORIX_TEST_DATA) + "/golden/expected.txt");
  ASSERT_TRUE(in) << "golden/expected.txt missing";
  std::vector<std::string> expected;
  for (std::string line; std::getline(in, line);) expected.push_back(line);
  const std::vector<std::string> actual = ActualLines();

  std::size_t line = 0;
  while (line < expected.size() && line < actual.size() && expected[line] == actual[line]) {
    ++line;
  }
  if (line == expected.size() && line == actual.size()) return;
  std::ofstream out("golden_actual.txt");
  for (const std::string& text : actual) out << text << '\n';
  ADD_FAILURE() << "first difference at line " << line + 1 << " of golden/expected.txt\n"
                << "expected: " << (line < expected.size() ? expected[line] : "(end)") << "\n"
                << "actual:   " << (line < actual.size() ? actual[line] : "(end)") << "\n"
                << "(all " << actual.size() << " lines written to golden_actual.txt)";
}

}  // namespace
