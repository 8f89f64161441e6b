// SPDX-License-Identifier: MIT
#pragma once
// The PostScript job of the diagram on show: prologue, page, symbols, "showpage", "quit".

#include <optional>

#include "diagrams/postscript_primitives.h"

// Whose points a diagram shows: the five methods of the current sample, or every sample of
// the open file under chosenMethod.
enum class PlotScope { kCurrentSample, kAllSamples };

// The job for currentDiagram, or nothing when no page is chosen (a diagram other than the
// group diagram whose DiagramsUsed flag is clear). The all-samples scope calculates and
// classifies every sample again, so the results describe the last sample afterwards.
std::optional<PostScriptJob> PostScriptPlotJob(PlotScope scope);

// Prints that job as one PostScript job under the printer-error trap; nothing without a job.
void WritePostScriptPlot(PlotScope scope);
