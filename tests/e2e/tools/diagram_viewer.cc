// SPDX-License-Identifier: MIT
// For the end-to-end scripts: the program's title screen, then one diagram with the points of
// one sample on the real terminal (a key between each), then the title screen again, so that
// a script sees a diagram shown and the text screen given back. Arguments: DATAFILE DIAGRAM
// SAMPLE [--graphics=MODE].

#include <cstdio>
#include <string>

#include "classify/classification_result.h"
#include "classify/evaluate_sample.h"
#include "datafile/sample_search.h"
#include "diagrams/diagram_drawing.h"
#include "diagrams/plot_passes.h"
#include "model/sample_file.h"
#include "platform/keys.h"
#include "platform/session.h"
#include "platform/text_screen.h"
#include "screen/console.h"
#include "shell/batch_options.h"
#include "shell/menu.h"

int main(int argc, char** argv) {
  if (argc < 4) return 1;
  platform::Options options;
  if (argc > 4 && std::string(argv[4]).rfind("--graphics=", 0) == 0)
    options.graphics = std::string(argv[4]).substr(11);
  if (OpenBatchDataFile(argv[1]) || !FindSample(argv[3])) return 1;
  platform::Start(options);
  try {
    InitMenu();
    DrawBackground();
    DrawTitleScreen();
    WaitForKey();
    ResetClassification();
    EvaluateSample(currentSample);
    int diagram = std::stoi(argv[2]);
    DrawDiagram(diagram);
    PlotOneSample(diagram);
    WaitForKey();
    platform::SetScreenMode(0);
    WaitForKey();
  } catch (const platform::InputEnded&) {
  }
  platform::Finish();
  return 0;
}
