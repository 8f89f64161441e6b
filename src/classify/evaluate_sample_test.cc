// SPDX-License-Identifier: MIT
#include "classify/evaluate_sample.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "classify/calculation_state.h"
#include "classify/classification_result.h"
#include "classify/classify_formula.h"
#include "formula/calculate_formula.h"
#include "formula/structural_formula.h"
#include "testing/analyses_loader.h"

namespace {

class EvaluateSampleTest : public testing::Test {
 protected:
  void SetUp() override { ResetCalculationState(); }

  static void SetSamples(int structure, const std::vector<std::vector<std::string>>& samples) {
    LoadStructureTables(structure);
    sampleFile.structure = structure;
    sampleFile.sampleCount = static_cast<int>(samples.size());
    for (std::size_t s = 0; s < samples.size(); ++s) {
      for (std::size_t i = 0; i < samples[s].size(); ++i) {
        sampleFile.records[s + 1].values[i + 1] = samples[s][i];
      }
    }
  }
};

TEST_F(EvaluateSampleTest, WorkedAnalysesAreNamedUnderEveryMethod) {
  struct Case {
    int structure;
    std::vector<std::string> texts;
    const char* name[kMethodCount + 1];
    DiagramCode code[kMethodCount + 1];
  };
  const Case cases[] = {
      {1,
       {"45", "1.5", "10", "0", "15", "0.2", "12", "11", "2", "0.5", "0", "0", "0"},
       {"", "Edenitic Hornblende", "Edenitic Hornblende", "Tschermakitic Hornblende",
        "Magnesio-Hornblende", "Edenitic Hornblende"},
       {kNoDiagram, kCalcicDiagram1, kCalcicDiagram1, kCalcicDiagram1, kCalcicDiagram1,
        kCalcicDiagram1}},
      {2,
       {"45", "1.5", "10", "0", "10", "5.5", "0.2", "12", "11", "2", "0.5", "0", "0", "0"},
       // Methods 2 and 5 are rich in A with more Fe3+ than AlVI.
       {"", "Magnesio-Hornblende", "Edenitic Hornblende", "Tschermakitic Hornblende",
        "Magnesio-Hornblende", "Edenitic Hornblende"},
       {kNoDiagram, kCalcicDiagram1, kCalcicDiagram2, kCalcicDiagram1, kCalcicDiagram1,
        kCalcicDiagram2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.structure);
    SetSamples(c.structure, {c.texts});
    EvaluateSample(1);
    for (int m = 1; m <= kMethodCount; ++m) {
      SCOPED_TRACE(m);
      EXPECT_EQ(classification[m].group, "Calcic");
      EXPECT_EQ(classification[m].mineralName, c.name[m]);
      EXPECT_EQ(classification[m].diagramCode, c.code[m]);
    }
  }
}

TEST_F(EvaluateSampleTest, EmptyAnalysisIsAFeMgMnFormulaWithoutManganese) {
  SetSamples(1, {std::vector<std::string>(13, "*")});
  EvaluateSample(1);
  for (int m = 1; m <= kMethodCount; ++m) {
    SCOPED_TRACE(m);
    EXPECT_EQ(classification[m].group, "Fe-Mg-Mn");
    // MnFraction of 0 / 0 counts as 0; r is 0 and Si 0 is outside the orthorhombic rows.
    EXPECT_EQ(classification[m].mineralName, "Grunerite ");
  }
}

TEST_F(EvaluateSampleTest, ClassifyingASecondSampleKeepsTheFlagsOfTheFirst) {
  SetSamples(1, {{"45", "1.5", "10", "0", "15", "0.2", "12", "11", "2", "0.5", "0", "0", "0"},
                 {"53.84", "0.01", "1.61", "*", "25.63", "0.19", "17.44", "0.41", "0.15", "*", "*",
                  "*", "99.28"}});
  ResetClassification();
  EvaluateSample(1);
  EvaluateSample(2);
  EXPECT_EQ(currentSample, 2);
  EXPECT_EQ(classification[1].group, "Fe-Mg-Mn");
  EXPECT_EQ(diagramsUsed[kFeMgMnDiagram], 1);
  EXPECT_EQ(diagramsUsed[kCalcicDiagram1], 1);
}

// Every real analysis gives, to the bit, what the four separate CalculateFormula runs and
// five classifications give, and only the texts of the four groups and of known names.
TEST_F(EvaluateSampleTest, RealAnalysesMatchThePlainSequenceOfRuns) {
  const char* files[] = {"structure_a_1.dat", "structure_a_2.dat", "structure_a_3.dat",
                         "structure_a_4.dat", "structure_a_5.dat", "structure_a_6.dat",
                         "structure_b_1.dat", "structure_b_2.dat", "structure_b_3.dat",
                         "structure_b_4.dat", "structure_b_5.dat", "structure_b_6.dat"};
  const std::set<std::string> groups = {"Fe-Mg-Mn", "Calcic", "Sodic-Calcic", "Alkali"};
  int evaluated = 0;
  for (const char* file : files) {
    SCOPED_TRACE(file);
    ASSERT_TRUE(LoadAnalyses(file));
    for (int s = 1; s <= sampleFile.sampleCount; ++s) {
      SCOPED_TRACE(sampleFile.records[s].name);
      currentSample = s;
      for (int m = 1; m <= 4; ++m) CalculateFormula(m);
      for (int m = 1; m <= kMethodCount; ++m) ClassifyFormula(m);
      const StructuralFormula formula = structuralFormula;
      const auto results = classification;
      const float totals[] = {oxideTotal, halogenCorrection, correctedTotal};

      EvaluateSample(s);
      ++evaluated;
      ASSERT_EQ(std::memcmp(&formula, &structuralFormula, sizeof formula), 0);
      ASSERT_EQ(totals[0], oxideTotal);
      ASSERT_EQ(totals[1], halogenCorrection);
      ASSERT_EQ(totals[2], correctedTotal);
      for (int m = 1; m <= kMethodCount; ++m) {
        ASSERT_EQ(results[m].group, classification[m].group);
        ASSERT_EQ(results[m].mineralName, classification[m].mineralName);
        ASSERT_EQ(results[m].mgRatio, classification[m].mgRatio);
        ASSERT_EQ(results[m].diagramCode, classification[m].diagramCode);
        EXPECT_TRUE(groups.count(std::string(classification[m].group))) << m;
      }
    }
  }
  EXPECT_EQ(evaluated, 1388 + 1715);
}

// Records of their own, evaluated on several threads at once, give to the bit what the
// program-wide view gives sample after sample, and leave that view alone.
TEST_F(EvaluateSampleTest, RecordsOnSeveralThreadsMatchTheProgramWideView) {
  for (const char* file : {"structure_a_1.dat", "structure_b_1.dat"}) {
    SCOPED_TRACE(file);
    ASSERT_TRUE(LoadAnalyses(file));
    const int count = sampleFile.sampleCount;
    std::vector<Evaluation> expected(count + 1);
    for (int s = 1; s <= count; ++s) {
      ResetClassification();
      EvaluateSample(s);
      expected[s] = {currentFormula, currentClassification};
    }

    std::vector<Evaluation> records(count + 1);
    constexpr int kThreads = 4;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&records, count, t] {
        for (int s = 1 + t; s <= count; s += kThreads) {
          EvaluateSample(sampleFile.records[s], sampleFile.structure, records[s]);
        }
      });
    }
    for (std::thread& thread : threads) thread.join();

    for (int s = 1; s <= count; ++s) {
      SCOPED_TRACE(s);
      const FormulaRecord& a = expected[s].formula;
      const FormulaRecord& b = records[s].formula;
      ASSERT_EQ(std::memcmp(&a.formula, &b.formula, sizeof a.formula), 0);
      ASSERT_EQ(std::memcmp(&a.totals, &b.totals, sizeof a.totals), 0);
      ASSERT_EQ(expected[s].classification.diagramsUsed, records[s].classification.diagramsUsed);
      for (int m = 1; m <= kMethodCount; ++m) {
        const ClassificationResult& x = expected[s].classification.results[m];
        const ClassificationResult& y = records[s].classification.results[m];
        ASSERT_EQ(x.group, y.group);
        ASSERT_EQ(x.mineralName, y.mineralName);
        ASSERT_EQ(x.diagramCode, y.diagramCode);
        const float xs[] = {x.caNaB, x.naB, x.mgRatio, x.xValue, x.naKA, x.ti, x.fe3, x.alVI};
        const float ys[] = {y.caNaB, y.naB, y.mgRatio, y.xValue, y.naKA, y.ti, y.fe3, y.alVI};
        ASSERT_EQ(std::memcmp(xs, ys, sizeof xs), 0) << m;
      }
    }
    // The view still holds the last sample evaluated through it.
    EXPECT_EQ(currentSample, count);
    EXPECT_EQ(
        std::memcmp(&structuralFormula, &expected[count].formula.formula, sizeof structuralFormula),
        0);
  }
}

}  // namespace
