// SPDX-License-Identifier: MIT
#pragma once
// A diagram with its points laid out as a figure for print: panels stacked as on the screen
// (their widths and places from the screen's rectangles, their heights from its 12 : 5
// pixels), ticks and titles, boundaries, field names, points and a legend.

#include <optional>
#include <string>
#include <vector>

#include "figure/diagram_geometry.h"
#include "figure/figure_points.h"
#include "platform/figure.h"

enum class FigureTheme { kLight, kDark };

struct FigureOptions {
  double width = 0;              // points
  std::optional<double> height;  // points; else as the panels need
  FigureTheme theme = FigureTheme::kLight;
  bool labels = false;  // each point's sample name beside it
};

// A legend entry: its symbol in its colour and its text.
struct FigureSeries {
  std::string text;    // labels' markup
  bool plain = false;  // text without markup (file names)
  platform::FigureSymbol symbol = platform::FigureSymbol::kCircle;
  int colour = 0;  // index into the palette
};

struct FigureContent {
  DiagramGeometry geometry;
  std::string legendTitle;  // plain text; "" for none
  std::vector<FigureSeries> series;
  std::vector<FigurePlotPoint> points;  // in drawing order
};

// The symbol of method 1..5, as the PostScript job draws it.
platform::FigureSymbol SymbolOfMethod(int method);

// The colour the figure draws the series in.
platform::FigureColour ColourOfSeries(const FigureSeries& series, FigureTheme theme);

// The laid-out figure; nothing when a given height leaves the panels no room.
std::optional<platform::Figure> LayOutFigure(const FigureContent& content,
                                             const FigureOptions& options);
