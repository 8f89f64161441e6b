// SPDX-License-Identifier: MIT
// Speed of the classification alone: the five formulae of one sample after another of the
// real analyses, calculated beforehand, classified with their names and diagram codes.

#include <benchmark/benchmark.h>

#include <vector>

#include "classify/classification_result.h"
#include "classify/classify_formula.h"
#include "classify/evaluate_sample.h"
#include "load_analyses.h"
#include "model/oxide_tables.h"

namespace {

void BM_ClassifyFormulae(benchmark::State& state, const char* file) {
  if (!LoadAnalysesOrSkip(state, file)) return;
  std::vector<FormulaRecord> formulae(sampleFile.sampleCount);
  ClassificationRecord record;
  for (int s = 1; s <= sampleFile.sampleCount; ++s) {
    EvaluateSample(sampleFile.records[s], sampleFile.structure, formulae[s - 1], record);
  }
  std::size_t sample = 0;
  for (auto _ : state) {
    const StructuralFormula& formula = formulae[sample].formula;
    for (int m = 1; m <= kMethodCount; ++m) {
      ClassifyFormula(formula.columns[m], record.results[m], record.diagramsUsed);
    }
    benchmark::DoNotOptimize(record);
    sample = sample + 1 == formulae.size() ? 0 : sample + 1;
  }
}

BENCHMARK_CAPTURE(BM_ClassifyFormulae, structure_a, "structure_a_1.dat");
BENCHMARK_CAPTURE(BM_ClassifyFormulae, structure_b, "structure_b_1.dat");

}  // namespace
