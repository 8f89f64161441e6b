// SPDX-License-Identifier: MIT
#pragma once
// The points of a figure: each classified formula in every panel that takes it, as the
// classify commands plot it, within the panel's axes.

#include <string>
#include <string_view>
#include <vector>

#include "classify/classification_result.h"
#include "figure/diagram_geometry.h"

struct FigurePlotPoint {
  int series = 0;      // the legend entry that draws it
  std::string source;  // the input as named on the command line
  std::string sample;  // UTF-8
  int method = 0;      // 1..5
  int panel = 0;       // index into the geometry's panels
  double x = 0, y = 0;
};

// Adds the formula's points to `points`: one for every panel whose condition it meets and
// whose axes hold it (ends included); a coordinate that is not finite is no point.
void AddFigurePoints(const DiagramGeometry& geometry, const ClassificationResult& result,
                     const FigurePlotPoint& about, std::vector<FigurePlotPoint>& points);
