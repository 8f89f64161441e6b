// SPDX-License-Identifier: MIT
#pragma once
// Loads a file of the real analyses for a benchmark, or marks the benchmark skipped.

#include <benchmark/benchmark.h>

#include "testing/analyses_loader.h"

inline bool LoadAnalysesOrSkip(benchmark::State& state, const char* file) {
  if (LoadAnalyses(file)) return true;
  state.SkipWithError("cannot read the analyses");
  return false;
}
