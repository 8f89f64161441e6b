// SPDX-License-Identifier: MIT
#pragma once
// What a figure writes beside the screen's diagram definitions: the titles as a mineralogist
// writes them, and the name the classification gives a point of each panel. One row per
// diagram, its panels in the order of PanelsOfDiagram.

#include <span>
#include <string_view>

// Texts in the labels' markup ("[" superscript, "]" subscript for the next character).
struct PanelFigure {
  std::string_view subtitle;  // the panel's conditions; "" for none
  std::string_view xTitle, yTitle;
  // The name of a formula of this panel at (x, y), "" where no name field lies.
  std::string_view (*fieldName)(double x, double y);
};

struct DiagramFigure {
  int diagram;  // the screen's number, currentDiagram 1..6
  std::string_view title;
  std::span<const PanelFigure> panels;
};

// The figure rows of every diagram, in the order of their numbers.
std::span<const DiagramFigure> DiagramFigures();

// The row of diagram `diagram`, nullptr for a number without one.
const DiagramFigure* FigureOfDiagram(int diagram);
