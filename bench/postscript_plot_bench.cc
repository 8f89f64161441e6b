// SPDX-License-Identifier: MIT
// Speed of the diagrams of a full file of 300 samples: the PostScript job of the group page
// (every sample recalculated and written as a symbol), and menu entry 5 with every diagram
// drawn, plotted and skipped at its printer choice.

#include <benchmark/benchmark.h>

#include "classify/classification_result.h"
#include "diagrams/classify_commands.h"
#include "diagrams/diagram_drawing.h"
#include "diagrams/plot_passes.h"
#include "diagrams/postscript_plot.h"
#include "platform/headless/headless.h"
#include "reports/chosen_method.h"
#include "testing/analyses_loader.h"

namespace {

bool Load(benchmark::State& state, const char* file) {
  platform::ResetHeadless();
  if (LoadAnalyses(file) && sampleFile.sampleCount == kMaxSamples) return true;
  state.SkipWithError("cannot read the 300 analyses");
  return false;
}

// The job as the printer receives it, line by line, recorded in memory.
void BM_PostScriptJobOfAllSamples(benchmark::State& state, const char* file) {
  if (!Load(state, file)) return;
  chosenMethod = 3;
  currentDiagram = 1;
  for (auto _ : state) {
    platform::ResetHeadlessPrinter();
    WritePostScriptPlot(PlotScope::kAllSamples);
    benchmark::DoNotOptimize(platform::PrintedJobs().back().bytes.data());
  }
  state.counters["bytes"] = static_cast<double>(platform::PrintedJobs().back().bytes.size());
}

// The keys: the method, then one key that skips printing at each diagram shown.
int DiagramsShown(int method) {
  ResetClassification();
  PlotAllSamples(1, method);
  int shown = 0;
  for (int diagram = 1; diagram <= 6; ++diagram) shown += DiagramReceivesPoints(diagram);
  return shown;
}

void BM_ClassifyAllSamples(benchmark::State& state, const char* file) {
  if (!Load(state, file)) return;
  const int shown = DiagramsShown(3);
  for (auto _ : state) {
    platform::QueueKeys({'3'});
    for (int i = 0; i < shown; ++i) platform::QueueKeys({' '});
    ClassifyAllSamples();
    benchmark::DoNotOptimize(platform::GraphicsScreen());
  }
  state.counters["diagrams"] = shown;
}

BENCHMARK_CAPTURE(BM_PostScriptJobOfAllSamples, structure_a_300, "structure_a_1.dat")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PostScriptJobOfAllSamples, structure_b_300, "structure_b_1.dat")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ClassifyAllSamples, structure_a_300, "structure_a_1.dat")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ClassifyAllSamples, structure_b_300, "structure_b_1.dat")
    ->Unit(benchmark::kMillisecond);

}  // namespace
