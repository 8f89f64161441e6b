// SPDX-License-Identifier: MIT
#include "diagrams/plot_passes.h"

#include <algorithm>

#include "classify/classification_result.h"
#include "classify/evaluate_sample.h"
#include "diagrams/diagram_layouts.h"
#include "diagrams/diagram_panels.h"
#include "model/oxide_tables.h"
#include "model/sample_file.h"
#include "platform/text_screen.h"

namespace {

int PassCount(std::span<const DiagramPanel> panels) {
  int passes = 0;
  for (const DiagramPanel& panel : panels) passes = std::max(passes, panel.pass);
  return passes;
}

// Plots the method's result into every panel of the pass whose condition it meets.
void PlotIntoPanels(std::span<const DiagramPanel> panels, int pass, int method, bool allSamples) {
  const ClassificationResult& result = classification[method];
  for (const DiagramPanel& panel : panels)
    if (panel.pass == pass && panel.plotted(result))
      PlotPoint(WindowOf(panel, allSamples), panel.x(result), panel.y(result), method);
}

}  // namespace

bool DiagramReceivesPoints(int diagram) {
  return diagram == kGroupDiagramNumber || diagramsUsed[diagram - 1] == 1;
}

void PlotOneSample(int diagram) {
  std::span<const DiagramPanel> panels = PanelsOfDiagram(diagram);
  for (int pass = 1; pass <= PassCount(panels); ++pass) {
    for (int method = 1; method <= kMethodCount; ++method)
      PlotIntoPanels(panels, pass, method, false);
    platform::Present();
  }
}

void PlotAllSamples(int diagram, int method) {
  std::span<const DiagramPanel> panels = PanelsOfDiagram(diagram);
  int sampleCount = sampleFile.sampleCount;  // the count when the pass starts
  for (int pass = 1; pass <= PassCount(panels); ++pass) {
    for (int sample = 1; sample <= sampleCount; ++sample) {
      EvaluateSampleUnder(sample, method);
      PlotIntoPanels(panels, pass, method, true);
    }
    platform::Present();
  }
}
