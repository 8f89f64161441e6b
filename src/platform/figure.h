// SPDX-License-Identifier: MIT
#pragma once
// Figures for print: a page of lines, filled shapes, symbols and texts in points (1/72 inch,
// y growing downwards), drawn in DejaVu Sans through cairo and Pango into a PDF with its font
// embedded, or into a PNG at a chosen resolution.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct FigureColour {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const FigureColour&) const = default;
};

struct FigurePoint {
  double x = 0, y = 0;
};

// The five symbols of the PostScript job: circle, square, plus, cross, filled triangle.
enum class FigureSymbol { kCircle, kSquare, kPlus, kCross, kTriangle };

// A text in the labels' markup: "[" makes the next character a superscript, "]" a subscript
// ("Fe[2[+", "Na]B"); every other character is UTF-8 text.
struct FigureText {
  std::string markup;
  double size = 8;  // points
  bool italic = false;
  bool plain = false;  // "[" and "]" are text too (sample and file names)
};

// Where a text's anchor lies on its line: `along` 0 at its start, 0.5 at its middle, 1 at its
// end; the anchor is on the baseline.
struct FigureItem {
  enum class Kind { kLine, kShape, kSymbol, kText } kind = Kind::kLine;
  std::vector<FigurePoint> points;  // a polyline, a closed filled shape; a symbol's or a text's
                                    // anchor is points[0]
  FigureColour colour;
  double width = 0.5;   // line width; a symbol's size (its square's side)
  bool dashed = false;  // lines
  FigureSymbol symbol = FigureSymbol::kCircle;
  FigureText text;
  double along = 0;      // texts
  bool upwards = false;  // a text turned 90 degrees, read from the bottom up
};

struct Figure {
  double width = 0, height = 0;  // points
  FigureColour background;
  std::vector<FigureItem> items;  // drawn in order
};

// The extent of a text's line at its size: advance width, and ascent and descent from the
// baseline, in points.
struct FigureTextExtent {
  double width = 0, ascent = 0, descent = 0;
};

enum class FigureRaster { kPdf, kPng };

// The figure's text drawing is unavailable (its libraries are missing) or failed.
struct FigureError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Measures one line of text as RenderFigure draws it. Throws FigureError.
FigureTextExtent MeasureFigureText(const FigureText& text);

// The figure as a PDF, or as a PNG of `dpi` pixels per inch. Throws FigureError.
std::string RenderFigure(const Figure& figure, FigureRaster raster, double dpi);

}  // namespace platform
