// SPDX-License-Identifier: MIT
#include "figure/figure_points.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// A classified formula; `block` is the panel its group's rules chose (1 upper, 2 lower for
// Sodic-Calcic).
ClassificationResult Result(DiagramCode code, float x, float r, int8_t block = 0) {
  ClassificationResult result;
  result.diagramCode = code;
  result.xValue = x;
  result.mgRatio = r;
  result.block = block;
  return result;
}

// A formula goes into each panel that the screen plots it in, at its values, when the axes
// hold it: their ends belong to them, and a value that is not finite is no point.
TEST(AddFigurePoints, PlotsWhereTheScreenDoesWithinTheAxes) {
  const DiagramGeometry feMgMn = GeometryOfDiagram(2);
  const DiagramGeometry sodicCalcic = GeometryOfDiagram(5);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const DiagramGeometry& geometry;
    ClassificationResult result;
    std::vector<int> panels;  // the panels it lands in
  };
  const Case cases[] = {
      {feMgMn, Result(kFeMgMnDiagram, 7.25f, 0.5f), {0, 1}},  // both: the monoclinic at Si 7
      {feMgMn, Result(kFeMgMnDiagram, 8.0f, 1.0f), {0, 1}},   // the ends of the axes
      {feMgMn, Result(kFeMgMnDiagram, 5.99f, 0.5f), {1}},     // beyond Si 6
      {feMgMn, Result(kFeMgMnDiagram, 7.0f, nan), {}},
      {feMgMn, Result(kCalcicDiagram1, 7.0f, 0.5f), {}},  // not its diagram
      {sodicCalcic, Result(kSodicCalcicDiagram, 7.0f, 0.5f, 1), {0}},
      {sodicCalcic, Result(kSodicCalcicDiagram, 7.0f, 0.5f, 2), {1}},
      {sodicCalcic, Result(kSodicCalcicDiagram, 5.89f, 0.5f, 2), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.result.xValue << ", " << c.result.mgRatio);
    std::vector<FigurePlotPoint> points;
    AddFigurePoints(c.geometry, c.result, {2, "IN.CSV", "S1", 3, 0, 0, 0}, points);
    std::vector<int> panels;
    for (const FigurePlotPoint& p : points) {
      panels.push_back(p.panel);
      EXPECT_EQ(p.sample, "S1");
      EXPECT_EQ(p.method, 3);
      EXPECT_EQ(p.series, 2);
      EXPECT_EQ(p.y, double{c.result.mgRatio});
      EXPECT_EQ(p.x, p.panel == 1 && c.geometry.diagram == 2 ? 7.0 : double{c.result.xValue});
    }
    EXPECT_EQ(panels, c.panels);
  }
}

}  // namespace
