// SPDX-License-Identifier: MIT
// Speed of the method columns from read analyses: all four methods and their mean, as every
// evaluation computes them, and one method's column, as the export computes it, over the
// samples of a whole file (each record read once before the timing).

#include <benchmark/benchmark.h>

#include <vector>

#include "formula/calculate_formula.h"
#include "load_analyses.h"

namespace {

std::vector<FormulaRecord> ReadRecords(benchmark::State& state, const char* file) {
  std::vector<FormulaRecord> records;
  if (!LoadAnalysesOrSkip(state, file)) return records;
  records.resize(static_cast<std::size_t>(sampleFile.sampleCount));
  for (int s = 1; s <= sampleFile.sampleCount; ++s) {
    ReadAnalysis(sampleFile.records[s], tablesStructure, records[static_cast<std::size_t>(s - 1)]);
  }
  return records;
}

void BM_CalculateAllMethods(benchmark::State& state, const char* file) {
  std::vector<FormulaRecord> records = ReadRecords(state, file);
  for (auto _ : state) {
    for (FormulaRecord& record : records) {
      CalculateAllMethods(record);
      benchmark::DoNotOptimize(record.formula);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(records.size()));
}

void BM_CalculateMethodColumn(benchmark::State& state, const char* file, int method) {
  std::vector<FormulaRecord> records = ReadRecords(state, file);
  for (auto _ : state) {
    for (FormulaRecord& record : records) {
      CalculateMethodColumn(record, method);
      benchmark::DoNotOptimize(record.formula);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(records.size()));
}

BENCHMARK_CAPTURE(BM_CalculateAllMethods, structure_a_300, "structure_a_1.dat")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CalculateAllMethods, structure_b_300, "structure_b_1.dat")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CalculateMethodColumn, structure_a_300_method3, "structure_a_1.dat", 3)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CalculateMethodColumn, structure_a_300_method5, "structure_a_1.dat", 5)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CalculateMethodColumn, structure_b_300_method3, "structure_b_1.dat", 3)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CalculateMethodColumn, structure_b_300_method5, "structure_b_1.dat", 5)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
