// SPDX-License-Identifier: MIT
#include "diagrams/postscript_plot.h"

#include "classify/classification_result.h"
#include "classify/evaluate_sample.h"
#include "diagrams/diagram_drawing.h"
#include "diagrams/diagram_layouts.h"
#include "diagrams/diagram_panels.h"
#include "diagrams/postscript_pages.h"
#include "model/sample_file.h"
#include "platform/printer.h"
#include "reports/chosen_method.h"
#include "screen/printer_trap.h"

namespace {

// The symbols of method m's result in every panel of the page whose condition it meets,
// upper before lower.
void WriteSymbols(PostScriptJob& job, int diagram, int method) {
  const ClassificationResult& result = classification[method];
  std::span<const DiagramPanel> conditions = PanelsOfDiagram(diagram);
  std::span<const PagePanel> panels = PagePanelsOfDiagram(diagram);
  for (std::size_t i = 0; i < panels.size() && i < conditions.size(); ++i) {
    if (!conditions[i].plotted(result)) continue;
    float x = panels[i].monoclinic ? 0.5f : conditions[i].x(result);
    WriteSymbol(job, panels[i].window, x, conditions[i].y(result), method);
  }
}

}  // namespace

std::optional<PostScriptJob> PostScriptPlotJob(PlotScope scope) {
  const int diagram = currentDiagram;
  if (diagram < 1 || diagram > kScreenDiagramCount) return std::nullopt;
  if (diagram != kGroupDiagramNumber && diagramsUsed[diagram - 1] != 1) return std::nullopt;
  PostScriptJob job;
  WritePrologue(job);
  WritePage(job, diagram);
  if (scope == PlotScope::kCurrentSample) {
    for (int m = 1; m <= kMethodCount; ++m) WriteSymbols(job, diagram, m);
  } else {
    const int sampleCount = sampleFile.sampleCount;  // the count when the loop starts
    for (int s = 1; s <= sampleCount; ++s) {
      EvaluateSampleUnder(s, chosenMethod);
      WriteSymbols(job, diagram, chosenMethod);
    }
  }
  job.emplace_back("showpage");
  job.emplace_back("quit");
  return job;
}

void WritePostScriptPlot(PlotScope scope) {
  std::optional<PostScriptJob> job = PostScriptPlotJob(scope);
  if (!job) return;
  platform::BeginJob(platform::JobKind::kPostScript);
  for (const std::string& line : *job) PrintLine(line);
  FinishPrintJob();
}
