// SPDX-License-Identifier: MIT
// Speed of EvaluateSample on the real analyses: one sample (four calculations, five
// classifications) and a full file of 300 samples.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "classify/classification_result.h"
#include "classify/evaluate_sample.h"
#include "formula/structural_formula.h"
#include "load_analyses.h"

namespace {

// One sample after another through a full file, so the timing is that of varied analyses
// rather than of one repeated.
void BM_EvaluateSample(benchmark::State& state, const char* file) {
  if (!LoadAnalysesOrSkip(state, file)) return;
  int sample = 0;
  for (auto _ : state) {
    sample = sample % sampleFile.sampleCount + 1;
    EvaluateSample(sample);
    benchmark::DoNotOptimize(classification);
    benchmark::DoNotOptimize(structuralFormula);
  }
}

void BM_EvaluateFile(benchmark::State& state, const char* file) {
  if (!LoadAnalysesOrSkip(state, file)) return;
  for (auto _ : state) {
    ResetClassification();
    for (int s = 1; s <= sampleFile.sampleCount; ++s) {
      EvaluateSample(s);
      benchmark::DoNotOptimize(classification);
    }
  }
  state.SetItemsProcessed(state.iterations() * sampleFile.sampleCount);
}

BENCHMARK_CAPTURE(BM_EvaluateSample, structure_a, "structure_a_1.dat");
BENCHMARK_CAPTURE(BM_EvaluateSample, structure_b, "structure_b_1.dat");
BENCHMARK_CAPTURE(BM_EvaluateFile, structure_a_300, "structure_a_1.dat")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_EvaluateFile, structure_b_300, "structure_b_1.dat")
    ->Unit(benchmark::kMicrosecond);

}  // namespace
