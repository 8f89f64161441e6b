// SPDX-License-Identifier: MIT
// Figures drawn with cairo, their texts set by Pango in DejaVu Sans.

#include "platform/figure/cairo_figure.h"

#include <cairo-pdf.h>
#include <pango/pangocairo.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "platform/figure_text.h"

namespace platform {
namespace {

constexpr const char* kFontFamily = "DejaVu Sans";

template <typename T, void (*Free)(T*)>
struct Freer {
  void operator()(T* p) const { Free(p); }
};
using Surface = std::unique_ptr<cairo_surface_t, Freer<cairo_surface_t, cairo_surface_destroy>>;
using Context = std::unique_ptr<cairo_t, Freer<cairo_t, cairo_destroy>>;
void UnrefObject(void* object) { g_object_unref(object); }
using Layout = std::unique_ptr<PangoLayout, Freer<void, UnrefObject>>;
using FontDescription =
    std::unique_ptr<PangoFontDescription, Freer<PangoFontDescription, pango_font_description_free>>;

// Pango markup of a text, every character escaped.
std::string PangoMarkup(const FigureText& text) {
  std::string markup = text.italic ? "<i>" : "";
  for (const FigureTextRun& run : FigureTextRuns(text.markup, text.plain)) {
    // Seven tenths of the size, raised by 0.35 or lowered by 0.2 of it, as the SVG sets them.
    const bool shifted = run.shift != FigureTextRun::Shift::kNormal;
    if (shifted) {
      const double rise = run.shift == FigureTextRun::Shift::kSuperscript ? 0.35 : -0.2;
      markup += "<span size=\"" + std::to_string(std::lround(0.7 * text.size * PANGO_SCALE)) +
                "\" rise=\"" + std::to_string(std::lround(rise * text.size * PANGO_SCALE)) + "\">";
    }
    char* escaped = g_markup_escape_text(run.text.data(), static_cast<gssize>(run.text.size()));
    markup += escaped;
    g_free(escaped);
    if (shifted) markup += "</span>";
  }
  if (text.italic) markup += "</i>";
  return markup;
}

// Outlines as designed: no hinting of shapes or metrics, so that a text measures the same in
// every format and at every resolution.
// At 72 dpi a point of Pango's is a unit of the figure.
void SetUnhinted(PangoContext* context) {
  pango_cairo_context_set_resolution(context, 72);
  // Glyphs at their exact advances: rounded to whole units they would stand unevenly.
  pango_context_set_round_glyph_positions(context, FALSE);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  pango_cairo_context_set_font_options(context, options);
  cairo_font_options_destroy(options);
}

Layout TextLayout(PangoContext* context, const FigureText& text) {
  Layout layout(pango_layout_new(context));
  FontDescription font(pango_font_description_from_string(kFontFamily));
  pango_font_description_set_size(font.get(),
                                  static_cast<int>(std::lround(text.size * PANGO_SCALE)));
  pango_layout_set_font_description(layout.get(), font.get());
  const std::string markup = PangoMarkup(text);
  pango_layout_set_markup(layout.get(), markup.c_str(), -1);
  return layout;
}

FigureTextExtent ExtentOf(PangoLayout* layout) {
  PangoRectangle logical;
  pango_layout_get_extents(layout, nullptr, &logical);
  const double baseline = pango_layout_get_baseline(layout) / double{PANGO_SCALE};
  return {logical.width / double{PANGO_SCALE}, baseline,
          logical.height / double{PANGO_SCALE} - baseline};
}

void SetColour(cairo_t* cr, FigureColour c) {
  cairo_set_source_rgb(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0);
}

void Path(cairo_t* cr, const std::vector<FigurePoint>& points) {
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (i == 0)
      cairo_move_to(cr, points[i].x, points[i].y);
    else
      cairo_line_to(cr, points[i].x, points[i].y);
  }
}

// The symbols of the PostScript job, of side `s`, centred on (x, y): outlines stroked, the
// triangle filled and outlined.
void DrawSymbol(cairo_t* cr, const FigureItem& item) {
  const double x = item.points[0].x, y = item.points[0].y, s = item.width, h = s / 2;
  cairo_set_line_width(cr, s / 8);
  switch (item.symbol) {
    case FigureSymbol::kCircle:
      cairo_new_sub_path(cr);
      cairo_arc(cr, x, y, h, 0, 2 * std::numbers::pi);
      break;
    case FigureSymbol::kSquare:
      cairo_rectangle(cr, x - h, y - h, s, s);
      break;
    case FigureSymbol::kPlus:
      cairo_move_to(cr, x, y - h);
      cairo_line_to(cr, x, y + h);
      cairo_move_to(cr, x - h, y);
      cairo_line_to(cr, x + h, y);
      break;
    case FigureSymbol::kCross:
      cairo_move_to(cr, x - h, y - h);
      cairo_line_to(cr, x + h, y + h);
      cairo_move_to(cr, x - h, y + h);
      cairo_line_to(cr, x + h, y - h);
      break;
    case FigureSymbol::kTriangle:
      cairo_move_to(cr, x - h, y + h);
      cairo_line_to(cr, x, y - h);
      cairo_line_to(cr, x + h, y + h);
      cairo_close_path(cr);
      cairo_fill_preserve(cr);
      break;
  }
  cairo_stroke(cr);
}

void DrawText(cairo_t* cr, const FigureItem& item) {
  PangoContext* context = pango_cairo_create_context(cr);
  SetUnhinted(context);
  Layout layout = TextLayout(context, item.text);
  g_object_unref(context);
  const FigureTextExtent extent = ExtentOf(layout.get());
  cairo_save(cr);
  cairo_translate(cr, item.points[0].x, item.points[0].y);
  if (item.upwards) cairo_rotate(cr, -std::numbers::pi / 2);
  cairo_move_to(cr, -item.along * extent.width, -extent.ascent);
  pango_cairo_update_layout(cr, layout.get());
  pango_cairo_show_layout(cr, layout.get());
  cairo_restore(cr);
}

void Draw(cairo_t* cr, const Figure& figure) {
  SetColour(cr, figure.background);
  cairo_paint(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
  for (const FigureItem& item : figure.items) {
    if (item.points.empty()) continue;
    SetColour(cr, item.colour);
    switch (item.kind) {
      case FigureItem::Kind::kLine: {
        cairo_set_line_width(cr, item.width);
        const double dash[] = {2 * item.width, 2 * item.width};
        cairo_set_dash(cr, dash, item.dashed ? 2 : 0, 0);
        Path(cr, item.points);
        cairo_stroke(cr);
        cairo_set_dash(cr, nullptr, 0, 0);
        break;
      }
      case FigureItem::Kind::kShape:
        Path(cr, item.points);
        cairo_close_path(cr);
        cairo_fill(cr);
        break;
      case FigureItem::Kind::kSymbol:
        DrawSymbol(cr, item);
        break;
      case FigureItem::Kind::kText:
        DrawText(cr, item);
        break;
    }
  }
}

cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

void Check(cairo_status_t status) {
  if (status != CAIRO_STATUS_SUCCESS) throw FigureError(cairo_status_to_string(status));
}

// The CRC-32 of a PNG chunk (ISO 3309), bit by bit: a chunk here is a few bytes.
uint32_t Crc32(const std::string& bytes) {
  uint32_t crc = 0xFFFFFFFF;
  for (unsigned char byte : bytes) {
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
  }
  return ~crc;
}

void AppendBigEndian(std::string& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

// The pHYs chunk of `dpi` pixels per inch, put after the PNG's header chunk (signature 8
// bytes, IHDR 25), which cairo's writer leaves out.
std::string WithResolution(std::string png, double dpi) {
  const auto perMetre = static_cast<uint32_t>(std::lround(dpi / 0.0254));
  std::string chunk = "pHYs";
  AppendBigEndian(chunk, perMetre);
  AppendBigEndian(chunk, perMetre);
  chunk += '\x01';  // the unit is the metre
  std::string whole;
  AppendBigEndian(whole, 9);
  whole += chunk;
  AppendBigEndian(whole, Crc32(chunk));
  png.insert(33, whole);
  return png;
}

}  // namespace

FigureTextExtent CairoMeasureFigureText(const FigureText& text) {
  PangoContext* context = pango_font_map_create_context(pango_cairo_font_map_get_default());
  SetUnhinted(context);
  Layout layout = TextLayout(context, text);
  g_object_unref(context);
  return ExtentOf(layout.get());
}

std::string CairoRenderFigure(const Figure& figure, FigureRaster raster, double dpi) {
  std::string out;
  if (raster == FigureRaster::kPdf) {
    Surface surface(
        cairo_pdf_surface_create_for_stream(AppendBytes, &out, figure.width, figure.height));
    Check(cairo_surface_status(surface.get()));
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "KALDORIX");
    Context cr(cairo_create(surface.get()));
    Draw(cr.get(), figure);
    Check(cairo_status(cr.get()));
    cr.reset();
    cairo_surface_finish(surface.get());
    Check(cairo_surface_status(surface.get()));
    return out;
  }
  const double scale = dpi / 72;
  const int width = static_cast<int>(std::lround(figure.width * scale));
  const int height = static_cast<int>(std::lround(figure.height * scale));
  Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
  Check(cairo_surface_status(surface.get()));
  Context cr(cairo_create(surface.get()));
  cairo_scale(cr.get(), scale, scale);
  Draw(cr.get(), figure);
  Check(cairo_status(cr.get()));
  Check(cairo_surface_write_to_png_stream(surface.get(), AppendBytes, &out));
  return WithResolution(std::move(out), dpi);
}

}  // namespace platform
