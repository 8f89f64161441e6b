// SPDX-License-Identifier: MIT
#include "figure/figure_points.h"

#include <algorithm>
#include <cmath>

namespace {

bool Within(const FigureAxis& axis, double value) {
  return std::isfinite(value) && value >= std::min(axis.min, axis.max) &&
         value <= std::max(axis.min, axis.max);
}

}  // namespace

void AddFigurePoints(const DiagramGeometry& geometry, const ClassificationResult& result,
                     const FigurePlotPoint& about, std::vector<FigurePlotPoint>& points) {
  for (std::size_t p = 0; p < geometry.panels.size(); ++p) {
    const PanelGeometry& panel = geometry.panels[p];
    if (!panel.panel->plotted(result)) continue;
    const double x = panel.panel->x(result), y = panel.panel->y(result);
    if (!Within(panel.x, x) || !Within(panel.y, y)) continue;
    FigurePlotPoint point = about;
    point.panel = static_cast<int>(p);
    point.x = x;
    point.y = y;
    points.push_back(std::move(point));
  }
}
