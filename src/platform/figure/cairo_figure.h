// SPDX-License-Identifier: MIT
#pragma once
// The figure drawing itself, linked into the tests directly and loaded by the program as a
// module of its own (figure_module.cc), so that no other command loads cairo and Pango.

#include <string>

#include "platform/figure.h"

namespace platform {

FigureTextExtent CairoMeasureFigureText(const FigureText& text);
std::string CairoRenderFigure(const Figure& figure, FigureRaster raster, double dpi);

}  // namespace platform
