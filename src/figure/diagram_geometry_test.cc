// SPDX-License-Identifier: MIT
#include "figure/diagram_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "diagrams/diagram_layouts.h"
#include "figure/diagram_figures.h"

namespace {

// The pixel of a data value, as the screen places it through the panel's window.
int PixelX(const PlotWindow& w, double x) {
  return static_cast<int>(std::lround(w.left + w.width * (x - w.xMin) / (double{w.xMax} - w.xMin)));
}
int PixelY(const PlotWindow& w, double y) {
  return static_cast<int>(
      std::lround(w.bottom - w.height * (y - w.yMin) / (double{w.yMax} - w.yMin)));
}

// The figure's boundaries are the screen's lines, read back to two decimals: each goes back to
// its line's pixels, and every line of the layout is a frame or a boundary.
TEST(DiagramGeometry, BoundariesAreTheScreensLines) {
  for (int diagram = 1; diagram <= kScreenDiagramCount; ++diagram) {
    SCOPED_TRACE(diagram);
    const DiagramGeometry g = GeometryOfDiagram(diagram);
    std::set<std::vector<int>> drawn;
    for (const PanelGeometry& p : g.panels) {
      drawn.insert({1, p.left, p.top, p.right, p.bottom});
      const PlotWindow& w = p.panel->window;
      for (const FigureBoundary& b : p.boundaries)
        drawn.insert({0, PixelX(w, b.x1), PixelY(w, b.y1), PixelX(w, b.x2), PixelY(w, b.y2)});
    }
    std::set<std::vector<int>> lines;
    for (const DiagramLine& line : LayoutOfDiagram(diagram).lines)
      lines.insert({line.box ? 1 : 0, line.x1, line.y1, line.x2, line.y2});
    EXPECT_EQ(drawn, lines);
  }
}

// Each boundary across an axis lies where the classification's name changes: a hair to
// either side of it (away from its ends) the fields differ.
TEST(DiagramGeometry, BoundariesSeparateNameFields) {
  for (const DiagramFigure& figure : DiagramFigures()) {
    const DiagramGeometry g = GeometryOfDiagram(figure.diagram);
    ASSERT_EQ(g.panels.size(), figure.panels.size());
    for (std::size_t p = 0; p < g.panels.size(); ++p) {
      auto name = figure.panels[p].fieldName;
      for (const FigureBoundary& b : g.panels[p].boundaries) {
        SCOPED_TRACE(testing::Message()
                     << "diagram " << figure.diagram << " panel " << p << " (" << b.x1 << ", "
                     << b.y1 << ") - (" << b.x2 << ", " << b.y2 << ")");
        if (b.crossing) continue;
        const double x = b.x1 + 0.37 * (b.x2 - b.x1), y = b.y1 + 0.37 * (b.y2 - b.y1);
        const double dx = b.x1 == b.x2 ? 0.004 : 0, dy = b.y1 == b.y2 ? 0.004 : 0;
        EXPECT_NE(name(x - dx, y - dy), name(x + dx, y + dy));
      }
    }
  }
}

// The ticks are those of the screen: the axis' ends and every boundary across it, with the
// screen's number of decimals.
TEST(DiagramGeometry, TicksAndFieldsOfEachPanel) {
  struct Case {
    int diagram, panel;
    std::vector<double> xTicks, yTicks;
    int xDecimals;
    std::vector<std::string> fields;
  };
  const Case cases[] = {
      {1, 0, {0, 1.34, 2}, {0, 0.67, 1.34, 2}, 2, {"Alkali", "Fe-Mg-Mn", "Sodic-Calcic", "Calcic"}},
      {2,
       0,
       {6, 7, 8},
       {0, 0.1, 0.9, 1},
       1,
       {"Magnesio-Anthophyllite", "Magnesio-Gedrite", "Anthophyllite", "Gedrite",
        "Ferro-Anthophyllite", "Ferro-Gedrite"}},
      {2, 1, {6, 8}, {0, 0.3, 0.7, 1}, 1, {"Magnesio-Cummingtonite", "Cummingtonite", "Grunerite"}},
      {4, 1, {5.75, 6.5}, {0, 0.5, 1}, 2, {"Kaersutite", "Ferro-Kaersutite"}},
      {6,
       1,
       {0, 0.3, 0.7, 1},
       {0, 0.5, 1},
       1,
       {"Ferro-Glaucophane", "Crossite", "Riebeckite", "Glaucophane", "Magnesio-Riebeckite"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "diagram " << c.diagram << " panel " << c.panel);
    const DiagramGeometry g = GeometryOfDiagram(c.diagram);
    const PanelGeometry& p = g.panels[static_cast<std::size_t>(c.panel)];
    EXPECT_EQ(p.x.ticks, c.xTicks);
    EXPECT_EQ(p.y.ticks, c.yTicks);
    EXPECT_EQ(p.x.decimals, c.xDecimals);
    std::vector<std::string> names;
    for (const FigureField& f : p.fields) names.push_back(f.name);
    EXPECT_EQ(names, c.fields);
  }
}

// Every name is written inside its own field, and the monoclinic column has no abscissa.
TEST(DiagramGeometry, EveryNameLiesInItsField) {
  for (const DiagramFigure& figure : DiagramFigures()) {
    const DiagramGeometry g = GeometryOfDiagram(figure.diagram);
    for (std::size_t p = 0; p < g.panels.size(); ++p) {
      for (const FigureField& f : g.panels[p].fields) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(figure.panels[p].fieldName(f.x, f.y), f.name);
        EXPECT_LE(std::min(f.xLow, f.xHigh), f.x);
        EXPECT_GE(std::max(f.xLow, f.xHigh), f.x);
      }
      EXPECT_EQ(g.panels[p].x.shown, !(figure.diagram == 2 && p == 1));
    }
  }
}

}  // namespace
