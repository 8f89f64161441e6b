// The tests draw figures with the drawing linked in.

#include "platform/figure.h"
#include "platform/figure/cairo_figure.h"

namespace platform {

FigureTextExtent MeasureFigureText(const FigureText& text) { return CairoMeasureFigureText(text); }

std::string RenderFigure(const Figure& figure, FigureRaster raster, double dpi) {
  return CairoRenderFigure(figure, raster, dpi);
}

}  // namespace platform
