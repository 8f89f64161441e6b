// SPDX-License-Identifier: MIT
// Opening and reading a full data file of 300 real analyses.

#include <benchmark/benchmark.h>

#include "datafile/sample_reader.h"
#include "model/sample_file.h"
#include "platform/files.h"

namespace {

void BM_ReadSampleFile(benchmark::State& state) {
  const std::string name = KALDORIX_ANALYSES "/structure_b_1.dat";
  SampleFile file;
  for (auto _ : state) {
    SampleFileContents contents = ReadSampleFile(platform::ReadWholeFile(name), file);
    benchmark::DoNotOptimize(contents);
  }
  state.counters["samples"] = ReadSampleFile(platform::ReadWholeFile(name), file).sampleCount;
}
BENCHMARK(BM_ReadSampleFile);

}  // namespace
