// SPDX-License-Identifier: MIT
#pragma once
// The panel table: for every panel of the six screen diagrams its PlotWindow, the point
// plotted from a method's ClassificationResult, and when a formula is plotted there. The
// classify commands and the PostScript pages read the same table.

#include <span>

#include "classify/classification_result.h"
#include "diagrams/plot_point.h"

struct DiagramPanel {
  int diagram;  // currentDiagram 1..6
  // Plotting passes over the formulae run in this order (1, then 2): the Fe-Mg-Mn diagram
  // plots every orthorhombic point before the first monoclinic one.
  int pass;
  bool (*plotted)(const ClassificationResult& result);
  PlotWindow window;     // as the one-sample command uses it
  float allSamplesXMin;  // the window's xMin in the all-samples command
  float (*x)(const ClassificationResult& result);
  float (*y)(const ClassificationResult& result);
};

// The panels of diagram 1..6, upper before lower.
std::span<const DiagramPanel> PanelsOfDiagram(int diagram);

// The panel's window in the one-sample or the all-samples command.
PlotWindow WindowOf(const DiagramPanel& panel, bool allSamples);
