// SPDX-License-Identifier: MIT
// The graphics screen in the terminal: as sixel or kitty pixels written past ncursesw, or as
// braille symbols drawn through it, with graphics-mode text as its characters.

#include <unistd.h>

#include <string_view>

#include "platform/codepage/cp437.h"
#include "platform/graphics.h"
#include "platform/graphics/graphics_screen.h"
#include "platform/terminal/glyph.h"
#include "platform/terminal/graphics_protocols.h"
#include "platform/terminal/ncurses_api.h"
#include "platform/terminal/terminal.h"

namespace platform::terminal {
namespace {

constexpr uint8_t kNormalAttribute = 0x07;
constexpr std::string_view kSixelDisplayMode = "\x1b[?80h";  // images at the top left, no scroll
constexpr std::string_view kSixelScrollingMode = "\x1b[?80l";

// What the graphics screen showed last: shown again only when it changed.
struct Frame {
  Bitmap bitmap;
  std::array<Cell, kRows * kColumns> text{};  // graphics-mode text; character 0 where none
  bool operator==(const Frame&) const = default;
};

struct Display {
  GraphicsChoice choice;
  bool shown = false;  // a frame is on the terminal
  Frame frame;
};
Display display;

Frame CurrentFrame() {
  Frame frame;
  frame.bitmap = GraphicsScreen();
  frame.text.fill(Cell{0, 0});
  for (int row = 1; row <= kRows; ++row)
    for (int column = 1; column <= kColumns; ++column)
      if (IsGraphicsText(row, column))
        frame.text[static_cast<std::size_t>((row - 1) * kColumns + column - 1)] =
            graphics::TextCell(row, column);
  return frame;
}

void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

void DrawSymbols(const Frame& frame) {
  std::array<char32_t, kRows* kColumns> symbols = SymbolCells(frame.bitmap);
  for (int i = 0; i < kRows * kColumns; ++i) {
    Cell text = frame.text[static_cast<std::size_t>(i)];
    char32_t character =
        text.character != 0 ? Cp437ToUnicode(text.character) : symbols[static_cast<std::size_t>(i)];
    cchar_t glyph = GlyphOf(character, kNormalAttribute);
    mvwadd_wch(stdscr, i / kColumns, i % kColumns, &glyph);
  }
  wrefresh(stdscr);
}

}  // namespace

void ChooseGraphics(const GraphicsChoice& choice) { display.choice = choice; }

void PresentGraphics() {
  if (state.clearPending) {
    state.clearPending = false;
    display.shown = false;
  }
  Frame frame = CurrentFrame();
  if (display.shown && frame == display.frame) return;
  if (!display.shown) {
    // The terminal and ncursesw both start from a blank screen without a cursor.
    curs_set(0);
    state.cursorVisibility = 0;
    state.cursorChanged = true;
    wclear(stdscr);
    wrefresh(stdscr);
  }
  switch (display.choice.protocol) {
    case GraphicsProtocol::kSymbols:
      DrawSymbols(frame);
      break;
    case GraphicsProtocol::kSixel:
      WriteAll(state.outputFd,
               std::string(kSixelDisplayMode) +
                   SixelFrame(frame.bitmap, display.choice.sixelWidth, display.choice.sixelHeight));
      break;
    case GraphicsProtocol::kKitty:
      WriteAll(state.outputFd, "\x1b[H" + KittyFrame(EncodePng(frame.bitmap)));
      break;
  }
  display.frame = frame;
  display.shown = true;
}

void LeaveGraphics() {
  if (display.shown && state.active) {
    if (display.choice.protocol == GraphicsProtocol::kKitty) WriteAll(state.outputFd, kKittyDelete);
    if (display.choice.protocol == GraphicsProtocol::kSixel)
      WriteAll(state.outputFd, kSixelScrollingMode);
  }
  display.shown = false;
  RedrawAll();
}

}  // namespace platform::terminal
