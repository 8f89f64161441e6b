// SPDX-License-Identifier: MIT
#include "figure/figure_svg.h"

#include <charconv>
#include <cstdio>

#include "platform/codepage/utf8.h"
#include "platform/figure_text.h"

namespace {

using platform::FigureItem;
using platform::FigureSymbol;

// A coordinate in points to a hundredth.
std::string Number(double value) {
  char buffer[32];
  auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
  std::string text = ec == std::errc() ? std::string(buffer, end) : "0";
  while (text.find('.') != std::string::npos && (text.back() == '0' || text.back() == '.')) {
    const bool point = text.back() == '.';
    text.pop_back();
    if (point) break;
  }
  return text == "-0" ? "0" : text;
}

std::string Colour(platform::FigureColour c) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", c.r, c.g, c.b);
  return buffer;
}

// Text for XML character data and attributes: the five special characters as entities, a
// control character (which XML 1.0 does not allow) as a blank, a byte that is no UTF-8 as
// U+FFFD.
void AppendXmlText(std::string& out, std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    std::size_t next = i;
    if (!platform::NextUtf8Character(text, next)) {
      out += "\xEF\xBF\xBD";
      ++i;
      continue;
    }
    const std::size_t length = next - i;
    if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else if (c == '"')
      out += "&quot;";
    else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
      out += ' ';
    else
      out.append(text.substr(i, length));
    i += length;
  }
}

std::string Points(const FigureItem& item) {
  std::string points;
  for (const platform::FigurePoint& p : item.points)
    points += (points.empty() ? "" : " ") + Number(p.x) + "," + Number(p.y);
  return points;
}

// The five symbols of side 1 around the origin; a use scales them to the item's size.
constexpr const char* kSymbolDefinitions =
    "<defs>"
    "<circle id=\"circle\" r=\"0.5\" fill=\"none\"/>"
    "<rect id=\"square\" x=\"-0.5\" y=\"-0.5\" width=\"1\" height=\"1\" fill=\"none\"/>"
    "<path id=\"plus\" d=\"M0-0.5V0.5M-0.5 0H0.5\" fill=\"none\"/>"
    "<path id=\"cross\" d=\"M-0.5-0.5L0.5 0.5M-0.5 0.5L0.5-0.5\" fill=\"none\"/>"
    "<path id=\"triangle\" d=\"M-0.5 0.5L0-0.5L0.5 0.5Z\"/>"
    "</defs>\n";

const char* SymbolName(FigureSymbol symbol) {
  switch (symbol) {
    case FigureSymbol::kCircle:
      return "circle";
    case FigureSymbol::kSquare:
      return "square";
    case FigureSymbol::kPlus:
      return "plus";
    case FigureSymbol::kCross:
      return "cross";
    case FigureSymbol::kTriangle:
      return "triangle";
  }
  return "circle";
}

void AppendSymbol(std::string& out, const FigureItem& item) {
  const std::string colour = Colour(item.colour);
  // The stroke is an eighth of the side, as in the PDF; scaling scales it with the symbol.
  out += "<use xlink:href=\"#" + std::string(SymbolName(item.symbol)) +
         "\" transform=\"translate(" + Number(item.points[0].x) + " " + Number(item.points[0].y) +
         ") scale(" + Number(item.width) + ")\" stroke=\"" + colour + "\" stroke-width=\"0.125\"" +
         (item.symbol == FigureSymbol::kTriangle ? " fill=\"" + colour + "\"" : "") + "/>\n";
}

void AppendText(std::string& out, const FigureItem& item) {
  const double x = item.points[0].x, y = item.points[0].y, size = item.text.size;
  const char* anchor = item.along < 0.25 ? "start" : item.along > 0.75 ? "end" : "middle";
  out += "<text x=\"" + Number(x) + "\" y=\"" + Number(y) +
         "\" font-family=\"DejaVu Sans\" font-size=\"" + Number(size) + "\" text-anchor=\"" +
         anchor + "\" fill=\"" + Colour(item.colour) + "\"";
  if (item.text.italic) out += " font-style=\"italic\"";
  if (item.upwards) out += " transform=\"rotate(-90 " + Number(x) + " " + Number(y) + ")\"";
  out += ">";
  // A shifted run moves the baseline by dy; the next run moves it back.
  double shift = 0;
  for (const platform::FigureTextRun& run :
       platform::FigureTextRuns(item.text.markup, item.text.plain)) {
    using Shift = platform::FigureTextRun::Shift;
    const double wanted = run.shift == Shift::kSuperscript ? -0.35 * size
                          : run.shift == Shift::kSubscript ? 0.2 * size
                                                           : 0;
    if (wanted == 0 && shift == 0) {
      AppendXmlText(out, run.text);
      continue;
    }
    out += "<tspan dy=\"" + Number(wanted - shift) + "\"";
    if (run.shift != Shift::kNormal) out += " font-size=\"" + Number(0.7 * size) + "\"";
    out += ">";
    AppendXmlText(out, run.text);
    out += "</tspan>";
    shift = wanted;
  }
  out += "</text>\n";
}

}  // namespace

std::string FigureSvg(const platform::Figure& figure) {
  const std::string w = Number(figure.width), h = Number(figure.height);
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
      "width=\"" +
      w + "pt\" height=\"" + h + "pt\" viewBox=\"0 0 " + w + " " + h + "\">\n";
  out += kSymbolDefinitions;
  out += "<rect width=\"" + w + "\" height=\"" + h + "\" fill=\"" + Colour(figure.background) +
         "\"/>\n";
  for (const FigureItem& item : figure.items) {
    if (item.points.empty()) continue;
    switch (item.kind) {
      case FigureItem::Kind::kLine:
        out += "<polyline points=\"" + Points(item) + "\" fill=\"none\" stroke=\"" +
               Colour(item.colour) + "\" stroke-width=\"" + Number(item.width) + "\"";
        if (item.dashed)
          out +=
              " stroke-dasharray=\"" + Number(2 * item.width) + " " + Number(2 * item.width) + "\"";
        out += "/>\n";
        break;
      case FigureItem::Kind::kShape:
        out += "<polygon points=\"" + Points(item) + "\" fill=\"" + Colour(item.colour) + "\"/>\n";
        break;
      case FigureItem::Kind::kSymbol:
        AppendSymbol(out, item);
        break;
      case FigureItem::Kind::kText:
        AppendText(out, item);
        break;
    }
  }
  out += "</svg>\n";
  return out;
}
