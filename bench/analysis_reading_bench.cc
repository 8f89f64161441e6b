// SPDX-License-Identifier: MIT
// Speed of reading one analysis on the real analyses, over the samples of a full file: its
// texts to weights, and with the totals and the 23-oxygen basis (ReadAnalysis).

#include <benchmark/benchmark.h>

#include <vector>

#include "formula/calculate_formula.h"
#include "formula/normalisation.h"
#include "load_analyses.h"
#include "model/oxide_tables.h"

namespace {

void BM_ReadWeights(benchmark::State& state, const char* file) {
  if (!LoadAnalysesOrSkip(state, file)) return;
  const int count = OxideNumbersOf(sampleFile.structure).count;
  for (auto _ : state) {
    for (int s = 1; s <= sampleFile.sampleCount; ++s) {
      OxideWeights weights = ReadWeights(sampleFile.records[s], count);
      benchmark::DoNotOptimize(weights);
    }
  }
  state.SetItemsProcessed(state.iterations() * sampleFile.sampleCount);
}

void BM_CationBasis(benchmark::State& state, const char* file) {
  if (!LoadAnalysesOrSkip(state, file)) return;
  const int count = OxideNumbersOf(sampleFile.structure).count;
  std::vector<OxideWeights> weights(sampleFile.sampleCount);
  for (int s = 1; s <= sampleFile.sampleCount; ++s) {
    weights[s - 1] = ReadWeights(sampleFile.records[s], count);
  }
  for (auto _ : state) {
    for (const OxideWeights& w : weights) {
      CationBasis basis = ComputeCationBasis(w, sampleFile.structure);
      benchmark::DoNotOptimize(basis);
    }
  }
  state.SetItemsProcessed(state.iterations() * sampleFile.sampleCount);
}

void BM_ReadAnalysis(benchmark::State& state, const char* file) {
  if (!LoadAnalysesOrSkip(state, file)) return;
  FormulaRecord record;
  for (auto _ : state) {
    for (int s = 1; s <= sampleFile.sampleCount; ++s) {
      ReadAnalysis(sampleFile.records[s], sampleFile.structure, record);
      benchmark::DoNotOptimize(record);
    }
  }
  state.SetItemsProcessed(state.iterations() * sampleFile.sampleCount);
}

BENCHMARK_CAPTURE(BM_ReadWeights, structure_a_300, "structure_a_1.dat")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadWeights, structure_b_300, "structure_b_1.dat")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CationBasis, structure_a_300, "structure_a_1.dat")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CationBasis, structure_b_300, "structure_b_1.dat")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadAnalysis, structure_a_300, "structure_a_1.dat")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadAnalysis, structure_b_300, "structure_b_1.dat")
    ->Unit(benchmark::kMicrosecond);

}  // namespace
