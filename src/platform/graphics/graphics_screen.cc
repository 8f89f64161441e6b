// SPDX-License-Identifier: MIT
#include "platform/graphics/graphics_screen.h"

#include <optional>

#include "platform/graphics/font8x8.h"

namespace platform {
namespace graphics {
namespace {

struct GraphicsState {
  Bitmap bitmap;
  std::array<Cell, kRows * kColumns> cells{};
  std::array<bool, kRows * kColumns> written{};
  bool active = false;
  bool textWithoutFont = false;  // text was drawn blank since the mode was set
};

struct FontState {
  std::string folder = kSystemFontFolder;
  bool loaded = false;
  std::optional<Font> font;
  bool noticeGiven = false;
};

GraphicsState state;
FontState fontState;

const std::optional<Font>& CurrentFont() {
  if (!fontState.loaded) {
    fontState.font = ReadFont8x8(fontState.folder);
    fontState.loaded = true;
  }
  return fontState.font;
}

std::size_t IndexOf(int row, int column) {
  return static_cast<std::size_t>((row - 1) * kColumns + (column - 1));
}

}  // namespace

void Begin() {
  state = GraphicsState{};
  state.active = true;
}

std::string End() {
  bool due = state.textWithoutFont && !fontState.noticeGiven;
  state = GraphicsState{};
  if (!due) return "";
  fontState.noticeGiven = true;
  return "DIAGRAM TEXT NOT SHOWN: THE 8 X 8 FONT IS MISSING (INSTALL CONSOLE-DATA)";
}

void WriteNotice(const std::string& notice, std::array<Cell, kRows * kColumns>& cells) {
  constexpr int kRow = 23;
  constexpr int kColumn = 2;
  constexpr uint8_t kMessageAttribute = 0x70;
  for (std::size_t i = 0; i < notice.size() && kColumn + static_cast<int>(i) <= kColumns; ++i)
    cells[IndexOf(kRow, kColumn + static_cast<int>(i))] = {static_cast<uint8_t>(notice[i]),
                                                           kMessageAttribute};
}

bool Active() { return state.active; }

void PutTextCell(int row, int column, Cell cell) {
  std::size_t index = IndexOf(row, column);
  state.cells[index] = cell;
  state.written[index] = true;
  const std::optional<Font>& font = CurrentFont();
  if (!font) state.textWithoutFont = true;
  for (int line = 0; line < 8; ++line) {
    uint8_t bits = font ? (*font)[cell.character][line] : 0;
    // Cells are byte-aligned: a glyph line is one byte of its bitmap row.
    state.bitmap.bytes[((row - 1) * 8 + line) * kBitmapRowBytes + (column - 1)] = bits;
  }
}

Cell TextCell(int row, int column) { return state.cells[IndexOf(row, column)]; }

void Reset() {
  state = GraphicsState{};
  fontState = FontState{};
}

void UseFontFolder(const std::string& folder) {
  fontState = FontState{};
  fontState.folder = folder;
}

}  // namespace graphics

void SetPixel(int x, int y, int colour) {
  if (!graphics::state.active) return;
  if (x < 0 || x >= kGraphicsWidth || y < 0 || y >= kGraphicsHeight) return;
  graphics::state.bitmap.Set(x, y, colour);
}

const Bitmap& GraphicsScreen() { return graphics::state.bitmap; }

bool IsGraphicsText(int row, int column) {
  return graphics::state.written[graphics::IndexOf(row, column)];
}

bool GraphicsFontAvailable() { return graphics::CurrentFont().has_value(); }

bool GraphicsFontNoticeGiven() { return graphics::fontState.noticeGiven; }

}  // namespace platform
