// SPDX-License-Identifier: MIT
// The tests draw figures with the drawing linked in.

#include <cairo.h>

#include <cstring>

#include "platform/figure.h"
#include "platform/figure/cairo_figure.h"
#include "platform/headless/headless.h"

namespace platform {

FigureTextExtent MeasureFigureText(const FigureText& text) { return CairoMeasureFigureText(text); }

std::string RenderFigure(const Figure& figure, FigureRaster raster, double dpi) {
  return CairoRenderFigure(figure, raster, dpi);
}

namespace {

struct PngReading {
  const std::string& bytes;
  std::size_t at = 0;
};

cairo_status_t ReadBytes(void* closure, unsigned char* data, unsigned int length) {
  auto* reading = static_cast<PngReading*>(closure);
  if (reading->bytes.size() - reading->at < length) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(data, reading->bytes.data() + reading->at, length);
  reading->at += length;
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

FigurePixels DecodeFigurePng(const std::string& png) {
  PngReading reading{png};
  cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(ReadBytes, &reading);
  FigurePixels pixels;
  if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
    cairo_surface_flush(surface);
    cairo_surface_t* rgb =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, cairo_image_surface_get_width(surface),
                                   cairo_image_surface_get_height(surface));
    cairo_t* cr = cairo_create(rgb);
    cairo_set_source_surface(cr, surface, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(rgb);
    pixels.width = cairo_image_surface_get_width(rgb);
    pixels.height = cairo_image_surface_get_height(rgb);
    const int stride = cairo_image_surface_get_stride(rgb);
    const unsigned char* data = cairo_image_surface_get_data(rgb);
    for (int y = 0; y < pixels.height; ++y) {
      for (int x = 0; x < pixels.width; ++x) {
        uint32_t p;
        std::memcpy(&p, data + y * stride + 4 * x, 4);
        pixels.rgb.push_back(static_cast<uint8_t>(p >> 16));
        pixels.rgb.push_back(static_cast<uint8_t>(p >> 8));
        pixels.rgb.push_back(static_cast<uint8_t>(p));
      }
    }
    cairo_surface_destroy(rgb);
  }
  cairo_surface_destroy(surface);
  return pixels;
}

}  // namespace platform
