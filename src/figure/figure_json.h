// SPDX-License-Identifier: MIT
#pragma once
// The data beside a figure, for redrawing it elsewhere (matplotlib, ggplot): the diagram's
// geometry in data units (axes, boundaries, field names and where they go), the legend's
// series and every point.

#include <string>

#include "figure/figure_layout.h"

std::string FigureJson(const FigureContent& content, FigureTheme theme);
