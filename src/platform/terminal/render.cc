// SPDX-License-Identifier: MIT
// The cell model and how it reaches the terminal: only the cells that changed since the last
// Present are handed to ncursesw, which sends the shortest update it finds.

#include <string>

#include "platform/codepage/cp437.h"
#include "platform/graphics/graphics_screen.h"
#include "platform/terminal/colours.h"
#include "platform/terminal/glyph.h"
#include "platform/terminal/ncurses_api.h"
#include "platform/terminal/terminal.h"
#include "platform/text_screen.h"

namespace platform {
namespace {

using terminal::state;

constexpr uint8_t kNormalAttribute = 0x07;
constexpr int kHidden = 0;
constexpr int kUnderline = 1;
constexpr int kBlock = 2;

std::size_t IndexOf(int row, int column) {
  return static_cast<std::size_t>((row - 1) * kColumns + (column - 1));
}

// The glyph of the code page 437 byte, so that no byte ever reaches the terminal as a
// control code.
cchar_t Glyph(Cell cell) {
  return terminal::GlyphOf(Cp437ToUnicode(cell.character), cell.attribute);
}

void SetVisibility(int visibility) {
  if (visibility == state.cursorVisibility) return;
  // Most terminals show curs_set(2) as a blinking cursor, not as a block: the shape control,
  // where there is one, asks for the shape itself (1 a blinking block, 3 a blinking underline).
  if (visibility != kHidden && terminal::HasCapability("Ss")) {
    curs_set(1);
    terminal::SendCapability("Ss", visibility == kBlock ? 1 : 3);
  } else if (curs_set(visibility) == ERR && visibility == kBlock) {
    // A terminal without a distinct block cursor still shows the normal one.
    curs_set(kUnderline);
  }
  state.cursorVisibility = visibility;
}

void ShowCursor() {
  bool visible = state.cursorRow >= 1 && state.cursorRow <= kRows && state.cursorColumn >= 1 &&
                 state.cursorColumn <= kColumns;
  if (!visible) {
    SetVisibility(kHidden);
    return;
  }
  SetVisibility(state.cursorStartLine == 0 ? kBlock : kUnderline);
  wmove(stdscr, state.cursorRow - 1, state.cursorColumn - 1);
}

// Shown once per size; keys are not taken meanwhile (see PollKey).
void ShowSizeMessage() {
  if (state.messageRows == LINES && state.messageColumns == COLS) return;
  SetVisibility(kHidden);
  werase(stdscr);
  std::string size = "this one is " + std::to_string(COLS) + " x " + std::to_string(LINES);
  mvwaddstr(stdscr, 0, 0, "KALDORIX needs a terminal of at least 80 x 25;");
  mvwaddstr(stdscr, 1, 0, size.c_str());
  wrefresh(stdscr);
  state.messageRows = LINES;
  state.messageColumns = COLS;
  terminal::RedrawAll();
}

}  // namespace

Cell GetCell(int row, int column) {
  return graphics::Active() ? graphics::TextCell(row, column) : state.cells[IndexOf(row, column)];
}

void PutCell(int row, int column, Cell cell) {
  if (graphics::Active())
    graphics::PutTextCell(row, column, cell);
  else
    state.cells[IndexOf(row, column)] = cell;
}

// Only the start line matters: a cursor from the top of the cell is a block, any other an
// underline, as near as a terminal's cursor shapes come.
void PlaceCursor(int row, int column, int startLine, int /*endLine*/) {
  if (row == state.cursorRow && column == state.cursorColumn && startLine == state.cursorStartLine)
    return;
  state.cursorRow = row;
  state.cursorColumn = column;
  state.cursorStartLine = startLine;
  state.cursorChanged = true;
}

void Present() {
  if (!state.active) return;
  if (!terminal::SizeUsable()) {
    ShowSizeMessage();
    return;
  }
  state.messageRows = state.messageColumns = 0;
  if (graphics::Active()) {
    terminal::PresentGraphics();
    return;
  }
  // The idle key wait presents a hundred times a second: with nothing new, ncursesw is not
  // even asked.
  if (state.shownValid && !state.clearPending && !state.cursorChanged && state.cells == state.shown)
    return;
  if (state.clearPending) {
    wclear(stdscr);
    state.clearPending = false;
    state.shownValid = false;
  }
  for (std::size_t i = 0; i < state.cells.size(); ++i) {
    if (state.shownValid && state.cells[i] == state.shown[i]) continue;
    cchar_t glyph = Glyph(state.cells[i]);
    // The bottom right cell leaves the cursor nowhere to go: ncursesw reports that, but the
    // cell is drawn.
    mvwadd_wch(stdscr, static_cast<int>(i) / kColumns, static_cast<int>(i) % kColumns, &glyph);
  }
  state.shown = state.cells;
  state.shownValid = true;
  state.cursorChanged = false;
  ShowCursor();
  wrefresh(stdscr);
}

namespace terminal {

cchar_t GlyphOf(char32_t character, uint8_t attribute) {
  Rendition rendition = RenditionOf(attribute, state.depth);
  const wchar_t text[2] = {static_cast<wchar_t>(character), L'\0'};
  cchar_t glyph;
  setcchar(&glyph, text, rendition.attributes, static_cast<short>(rendition.pair), nullptr);
  return glyph;
}

bool SizeUsable() { return LINES >= kRows && COLS >= kColumns; }

void RedrawAll() {
  state.clearPending = true;
  state.shownValid = false;
}

// Cleared areas, and a terminal larger than the screen, take the normal attribute's colours.
void SetBackground() {
  cchar_t blank = Glyph({' ', kNormalAttribute});
  wbkgrndset(stdscr, &blank);
}

}  // namespace terminal
}  // namespace platform
