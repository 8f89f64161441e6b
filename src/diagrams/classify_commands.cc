// SPDX-License-Identifier: MIT
#include "diagrams/classify_commands.h"

#include "classify/classification_result.h"
#include "classify/evaluate_sample.h"
#include "datafile/sample_search.h"
#include "diagrams/diagram_drawing.h"
#include "diagrams/diagram_layouts.h"
#include "diagrams/plot_passes.h"
#include "diagrams/printer_choice.h"
#include "model/sample_file.h"
#include "platform/graphics.h"
#include "platform/keys.h"
#include "platform/text_screen.h"
#include "reports/chosen_method.h"
#include "reports/select_method.h"
#include "screen/console.h"
#include "screen/shell_state.h"

namespace {

// The group diagram, then in the order of the diagram codes each diagram that received a
// formula, each drawn, plotted and followed by the printer choice; Esc there stops. The
// all-samples group pass sets the DiagramsUsed flags read for the diagrams after it.
void ShowDiagrams(PlotScope scope) {
  for (int diagram = 1; diagram <= kScreenDiagramCount; ++diagram) {
    if (!DiagramReceivesPoints(diagram)) continue;
    DrawDiagram(diagram);
    if (scope == PlotScope::kCurrentSample)
      PlotOneSample(diagram);
    else
      PlotAllSamples(diagram, chosenMethod);
    PrinterChoice(scope);
    if (shell.exitKey == kEsc) break;
  }
  // The menu puts its screen back at once, so the notice that the diagrams' text was drawn
  // blank (given once, by this return to text mode) stays until a key.
  bool noticeDue = !platform::GraphicsFontNoticeGiven();
  platform::SetScreenMode(0);
  if (noticeDue && platform::GraphicsFontNoticeGiven()) WaitForKey();
}

}  // namespace

void ClassifyOneSample() {
  ResetClassification();
  AskSampleNumber();
  if (shell.exitKey == kEsc) return;
  EvaluateSample(currentSample);
  ShowDiagrams(PlotScope::kCurrentSample);
}

void ClassifyAllSamples() {
  SelectMethod();
  if (shell.exitKey == kEsc) return;
  ResetClassification();
  ShowDiagrams(PlotScope::kAllSamples);
}
