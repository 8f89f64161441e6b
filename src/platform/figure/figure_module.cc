// SPDX-License-Identifier: MIT
// The module's two entry points, with C linkage for dlsym: no exception and no object of the
// module's own C++ runtime crosses into the program, which has its own.

#include <cstring>

#include "platform/figure/cairo_figure.h"
#include "platform/figure/figure_module.h"

namespace {

void Report(const char* what, char* error, std::size_t errorSize) {
  std::strncpy(error, what, errorSize - 1);
  error[errorSize - 1] = '\0';
}

}  // namespace

extern "C" bool KaldorixMeasureFigureText(const platform::FigureText* text,
                                          platform::FigureTextExtent* extent, char* error,
                                          std::size_t errorSize) {
  try {
    *extent = platform::CairoMeasureFigureText(*text);
    return true;
  } catch (const std::exception& e) {
    Report(e.what(), error, errorSize);
    return false;
  }
}

extern "C" bool KaldorixRenderFigure(const platform::Figure* figure, int raster, double dpi,
                                     KaldorixAppend append, void* closure, char* error,
                                     std::size_t errorSize) {
  try {
    const std::string bytes =
        platform::CairoRenderFigure(*figure, static_cast<platform::FigureRaster>(raster), dpi);
    append(closure, bytes.data(), bytes.size());
    return true;
  } catch (const std::exception& e) {
    Report(e.what(), error, errorSize);
    return false;
  }
}
