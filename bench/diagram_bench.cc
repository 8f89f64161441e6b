// SPDX-License-Identifier: MIT
// Drawing the diagrams into the bitmap and plotting points on them (headless platform).

#include <benchmark/benchmark.h>

#include "diagrams/diagram_drawing.h"
#include "diagrams/plot_point.h"
#include "platform/headless/headless.h"
#include "platform/text_screen.h"

namespace {

// One diagram, 1..6, drawn from an empty screen: lines, texts and the waiting line.
void BM_DrawDiagram(benchmark::State& state) {
  platform::ResetHeadless();
  int diagram = static_cast<int>(state.range(0));
  for (auto _ : state) {
    DrawDiagram(diagram);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DrawDiagram)->DenseRange(1, 6)->Unit(benchmark::kMicrosecond);

// 1,500 points, as five methods of 300 samples, spread over the group diagram's window and
// beyond it.
void BM_Plot1500Points(benchmark::State& state) {
  platform::ResetHeadless();
  DrawGroupDiagram();
  const PlotWindow group = {100, 20, 500, 160, 400, 140, 0.0f, 2.0f, 0.0f, 2.0f};
  float xs[1500], ys[1500];
  unsigned seed = 7;
  for (int i = 0; i < 1500; ++i) {
    seed = seed * 1103515245 + 12345;
    xs[i] = static_cast<float>((seed >> 8) % 2200) / 1000.0f;
    seed = seed * 1103515245 + 12345;
    ys[i] = static_cast<float>((seed >> 8) % 2200) / 1000.0f;
  }
  for (auto _ : state) {
    for (int i = 0; i < 1500; ++i) PlotPoint(group, xs[i], ys[i], 1 + i % 5);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Plot1500Points)->Unit(benchmark::kMicrosecond);

}  // namespace
