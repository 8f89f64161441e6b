// SPDX-License-Identifier: MIT
#include "reports/analysis_results.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

#include "classify/evaluate_sample.h"
#include "formula/formula_totals.h"
#include "shell/program_state.h"
#include "testing/analyses_loader.h"

namespace {

// Analyses evaluated on several threads at once give, to the bit, what the program-wide
// evaluation gives, and leave the open file, the current sample and the view untouched.
TEST(EvaluateAnalysis, RecordsOnThreadsMatchTheProgramWideEvaluation) {
  for (const char* file : {"structure_a_1.dat", "structure_b_1.dat"}) {
    SCOPED_TRACE(file);
    ResetProgramState();
    ASSERT_TRUE(LoadAnalyses(file));
    const int count = sampleFile.sampleCount;
    std::vector<AnalysisResults> results(count + 1);
    constexpr int kThreads = 4;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&results, count, t] {
        for (int s = 1 + t; s <= count; s += kThreads) {
          EvaluateAnalysis(sampleFile.records[s], results[s]);
        }
      });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(currentSample, 1);
    EXPECT_EQ(structuralFormula(kTSi, 1), 0);

    for (int s = 1; s <= count; ++s) {
      SCOPED_TRACE(s);
      EvaluateSample(s);
      ComputeFormulaTotals();
      ASSERT_EQ(std::memcmp(&results[s].formula, &structuralFormula, sizeof structuralFormula), 0);
      const float totals[] = {oxideTotal, halogenCorrection, correctedTotal};
      const float got[] = {results[s].oxideTotal, results[s].halogenCorrection,
                           results[s].correctedTotal};
      ASSERT_EQ(std::memcmp(totals, got, sizeof totals), 0);
      for (int m = 1; m <= kMethodCount; ++m) {
        ASSERT_EQ(results[s].classification[m].mineralName, classification[m].mineralName);
        ASSERT_EQ(results[s].classification[m].diagramCode, classification[m].diagramCode);
      }
    }
  }
}

}  // namespace
