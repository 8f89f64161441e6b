// SPDX-License-Identifier: MIT
// The cost of the 2012 names beside the 1978 ones: EvaluateSample alone and EvaluateSample
// with the 2012 step of the same sample in one run, sample after sample of a file of the real
// analyses (compare with BM_EvaluateSample).

#include <benchmark/benchmark.h>

#include "classify/evaluate_sample.h"
#include "ima2012/ima2012_evaluate.h"
#include "load_analyses.h"
#include "model/oxide_tables.h"

namespace {

void BM_EvaluateSampleAnd2012(benchmark::State& state, const char* file) {
  if (!LoadAnalysesOrSkip(state, file)) return;
  Evaluation evaluation;
  Ima2012Result result;
  int sample = 0;
  for (auto _ : state) {
    sample = sample % sampleFile.sampleCount + 1;
    EvaluateSample(sampleFile.records[sample], tablesStructure, evaluation);
    EvaluateIma2012(evaluation.formula.weights, tablesStructure, ExtraOxides{}, WAnions::kHydroxyl,
                    result);
    benchmark::DoNotOptimize(evaluation);
    benchmark::DoNotOptimize(result);
  }
}

void BM_EvaluateSampleRecord(benchmark::State& state, const char* file) {
  if (!LoadAnalysesOrSkip(state, file)) return;
  Evaluation evaluation;
  int sample = 0;
  for (auto _ : state) {
    sample = sample % sampleFile.sampleCount + 1;
    EvaluateSample(sampleFile.records[sample], tablesStructure, evaluation);
    benchmark::DoNotOptimize(evaluation);
  }
}

BENCHMARK_CAPTURE(BM_EvaluateSampleRecord, structure_a, "structure_a_1.dat");
BENCHMARK_CAPTURE(BM_EvaluateSampleAnd2012, structure_a, "structure_a_1.dat");
BENCHMARK_CAPTURE(BM_EvaluateSampleRecord, structure_b, "structure_b_1.dat");
BENCHMARK_CAPTURE(BM_EvaluateSampleAnd2012, structure_b, "structure_b_1.dat");

}  // namespace
