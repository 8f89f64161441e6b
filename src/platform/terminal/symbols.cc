// SPDX-License-Identifier: MIT
// The graphics screen as Unicode braille symbols, chosen by chafa.

#include <chafa.h>

#include <vector>

#include "platform/terminal/graphics_protocols.h"

namespace platform::terminal {
namespace {

constexpr int kDotWidth = 4;  // an 8 x 8 cell holds 2 x 4 braille dots
constexpr int kDotHeight = 2;

// The canvas is made once and drawn anew for every frame.
ChafaCanvas* Canvas() {
  static ChafaCanvas* canvas = [] {
    // A frame is small: worker threads would cost more than they save.
    chafa_set_n_threads(1);
    ChafaSymbolMap* map = chafa_symbol_map_new();
    chafa_symbol_map_add_by_tags(
        map, static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_BRAILLE | CHAFA_SYMBOL_TAG_SPACE));
    ChafaCanvasConfig* config = chafa_canvas_config_new();
    chafa_canvas_config_set_geometry(config, kColumns, kRows);
    chafa_canvas_config_set_canvas_mode(config, CHAFA_CANVAS_MODE_FGBG);
    chafa_canvas_config_set_fg_color(config, 0xFFFFFF);
    chafa_canvas_config_set_bg_color(config, 0x000000);
    chafa_canvas_config_set_dither_mode(config, CHAFA_DITHER_MODE_NONE);
    chafa_canvas_config_set_symbol_map(config, map);
    ChafaCanvas* made = chafa_canvas_new(config);
    chafa_canvas_config_unref(config);
    chafa_symbol_map_unref(map);
    return made;
  }();
  return canvas;
}

}  // namespace

std::array<char32_t, kRows * kColumns> SymbolCells(const Bitmap& bitmap) {
  // Each braille dot stands for a 4 x 2 block: lit when any pixel of the block is, so that a
  // line one pixel thin never falls between the dots that chafa samples.
  std::vector<uint8_t> rgba(static_cast<std::size_t>(kGraphicsWidth * kGraphicsHeight * 4), 255);
  for (int y = 0; y < kGraphicsHeight; y += kDotHeight)
    for (int x = 0; x < kGraphicsWidth; x += kDotWidth) {
      bool lit = false;
      for (int dy = 0; dy < kDotHeight; ++dy)
        for (int dx = 0; dx < kDotWidth; ++dx) lit = lit || bitmap.Pixel(x + dx, y + dy) != 0;
      uint8_t value = lit ? 255 : 0;
      for (int dy = 0; dy < kDotHeight; ++dy)
        for (int dx = 0; dx < kDotWidth; ++dx) {
          uint8_t* p = &rgba[static_cast<std::size_t>(((y + dy) * kGraphicsWidth + x + dx) * 4)];
          p[0] = p[1] = p[2] = value;
        }
    }
  ChafaCanvas* canvas = Canvas();
  chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGBA8_UNASSOCIATED, rgba.data(), kGraphicsWidth,
                               kGraphicsHeight, kGraphicsWidth * 4);
  std::array<char32_t, kRows * kColumns> cells{};
  constexpr char32_t kBlankBraille = 0x2800;
  for (int row = 0; row < kRows; ++row)
    for (int column = 0; column < kColumns; ++column) {
      char32_t symbol = chafa_canvas_get_char_at(canvas, column, row);
      // A plain blank: fewer bytes, and a terminal's copy of the screen reads as text.
      cells[static_cast<std::size_t>(row * kColumns + column)] =
          symbol == kBlankBraille ? U' ' : symbol;
    }
  return cells;
}

}  // namespace platform::terminal
