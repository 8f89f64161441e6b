// SPDX-License-Identifier: MIT
// The formula tables of a whole file of 300 real analyses, as `kaldorix table` writes them.

#include <benchmark/benchmark.h>

#include "load_analyses.h"
#include "model/sample_file.h"
#include "reports/formula_table.h"

namespace {

void BM_FormulaTablesOfFile(benchmark::State& state) {
  if (!LoadAnalysesOrSkip(state, "structure_a_1.dat")) return;
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string text = FormulaTablesText(1, sampleFile.sampleCount);
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.counters["samples"] = sampleFile.sampleCount;
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_FormulaTablesOfFile)->Unit(benchmark::kMillisecond);

}  // namespace
