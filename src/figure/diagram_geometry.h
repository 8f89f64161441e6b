// SPDX-License-Identifier: MIT
#pragma once
// A diagram in data units, for figures: taken from the screen's definitions of it (the
// panels' windows and the lines of its layout, read back through the windows to two decimals,
// the precision of the screen's ticks), with the texts of its figure row and the name fields
// found by the classification.

#include <string>
#include <string_view>
#include <vector>

#include "diagrams/diagram_panels.h"

struct FigureAxis {
  double min = 0, max = 0;    // at the left (bottom) and the right (top) end
  std::vector<double> ticks;  // the ends and every boundary across the axis, ascending
  int decimals = 1;           // of the tick texts: as many as the finest tick needs
  bool shown = true;          // false for an abscissa that no formula changes
  std::string_view title;     // labels' markup
};

struct FigureBoundary {
  double x1, y1, x2, y2;
  bool crossing;  // a diagonal that crosses out a field no formula reaches
};

// A name field and where its name goes: the middle of its cells, within its extent.
struct FigureField {
  std::string name;
  double x, y;
  double xLow, xHigh, yLow, yHigh;  // the extent of the field, in data units
};

struct PanelGeometry {
  const DiagramPanel* panel;  // the screen's panel: which formulae it takes, and its point
  std::string_view subtitle;
  FigureAxis x, y;
  std::vector<FigureBoundary> boundaries;
  std::vector<FigureField> fields;
  int left, top, right, bottom;  // the screen's pixel rectangle, for the panels' arrangement
};

struct DiagramGeometry {
  int diagram = 0;
  std::string_view title;
  std::vector<PanelGeometry> panels;
};

// Diagram 1..6 (the screen's numbers).
DiagramGeometry GeometryOfDiagram(int diagram);

// The data value of a panel's point (x, y) in the axis' unit range: 0 at min, 1 at max.
double AxisFraction(const FigureAxis& axis, double value);
