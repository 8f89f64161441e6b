// SPDX-License-Identifier: MIT
// Speed of the ASCII export in memory on the real analyses: a whole file of 300 samples under
// one method, formulae and formatting included, and the two formatters alone.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "classify/evaluate_sample.h"
#include "formula/format_fixed.h"
#include "formula/formula_totals.h"
#include "formula/structural_formula.h"
#include "load_analyses.h"
#include "reports/export_text.h"

namespace {

void BM_ExportText(benchmark::State& state, const char* file, int method) {
  if (!LoadAnalysesOrSkip(state, file)) return;
  for (auto _ : state) {
    std::string text = ExportText(method);
    benchmark::DoNotOptimize(text);
  }
  state.SetItemsProcessed(state.iterations() * sampleFile.sampleCount);
}

BENCHMARK_CAPTURE(BM_ExportText, structure_a_300_method3, "structure_a_1.dat", 3)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ExportText, structure_b_300_method5, "structure_b_1.dat", 5)
    ->Unit(benchmark::kMicrosecond);

// The numbers an export of the file formats: the three totals and all 28 rows of every method.
std::vector<float> ExportedNumbers(const char* file) {
  std::vector<float> numbers;
  if (!LoadAnalyses(file)) return numbers;
  for (int s = 1; s <= sampleFile.sampleCount; ++s) {
    EvaluateSample(s);
    ComputeFormulaTotals();
    numbers.insert(numbers.end(), {oxideTotal, halogenCorrection, correctedTotal});
    for (int m = 1; m <= kMethodCount; ++m) {
      for (int k = 1; k <= kSiteCount; ++k) numbers.push_back(structuralFormula(k, m));
    }
  }
  return numbers;
}

// One formatted number per iteration, through the numbers of a real file in turn.
void BM_FormatFixed(benchmark::State& state, std::string (*format)(float)) {
  const std::vector<float> numbers = ExportedNumbers("structure_a_1.dat");
  if (numbers.empty()) state.SkipWithError("cannot read the analyses");
  std::size_t i = 0;
  for (auto _ : state) {
    std::string text = format(numbers[i]);
    benchmark::DoNotOptimize(text);
    if (++i == numbers.size()) i = 0;
  }
}

BENCHMARK_CAPTURE(BM_FormatFixed, FormatFixed2, FormatFixed2);
BENCHMARK_CAPTURE(BM_FormatFixed, FormatFixed3, FormatFixed3);

// The same numbers written into a buffer, as the export writes them (WriteFixed) and as the
// printed tables round them (WriteExact).
void BM_WriteFixed(benchmark::State& state, char* (*write)(char*, float)) {
  const std::vector<float> numbers = ExportedNumbers("structure_a_1.dat");
  if (numbers.empty()) state.SkipWithError("cannot read the analyses");
  char text[kMaxExactLength];
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(write(text, numbers[i]));
    benchmark::ClobberMemory();
    if (++i == numbers.size()) i = 0;
  }
}

BENCHMARK_CAPTURE(BM_WriteFixed, WriteFixed2, WriteFixed2);
BENCHMARK_CAPTURE(BM_WriteFixed, WriteFixed3, WriteFixed3);
BENCHMARK_CAPTURE(BM_WriteFixed, WriteExact2, WriteExact2);
BENCHMARK_CAPTURE(BM_WriteFixed, WriteExact3, WriteExact3);

}  // namespace
