// SPDX-License-Identifier: MIT
#pragma once
// How the terminal shows the graphics screen: the choice, finding out what the terminal can,
// and the bytes of a frame in each pixel protocol.

#include <array>
#include <string>
#include <string_view>

#include "platform/graphics.h"
#include "platform/text_screen.h"

namespace platform::terminal {

enum class GraphicsProtocol { kSymbols, kSixel, kKitty };

struct GraphicsChoice {
  GraphicsProtocol protocol = GraphicsProtocol::kSymbols;
  int sixelWidth = 640;  // pixels of the 80 x 25 cell area, for sixel frames
  int sixelHeight = 400;
};

// What the terminal's replies to the kitty query, the primary device attributes (DA1) and
// the sixel geometry query say: kitty when it answered the kitty query with OK, sixel when
// DA1 lists 4, symbols otherwise. Replies may come in any order, with others between them.
GraphicsChoice ChooseFromReplies(std::string_view replies);

// True once the replies hold the DA1 answer (which every terminal sends, after the others).
bool HasDeviceAttributes(std::string_view replies);
// True once the replies hold the answer to the sixel geometry query.
bool HasSixelGeometry(std::string_view replies);

// Asks the terminal (writing to outputFd, reading inputFd, before ncursesw takes it) within
// timeoutMs milliseconds in all: a terminal that answers nothing costs no more. Leaves the
// terminal's modes as they were.
GraphicsChoice DetectGraphics(int inputFd, int outputFd, int timeoutMs = 200);

// The choice for --graphics=auto|sixel|kitty|symbols: auto asks the terminal, sixel asks it
// for the size of its cell area in pixels, the others ask nothing.
GraphicsChoice ChooseGraphicsFor(const std::string& option, int inputFd, int outputFd);

// One sixel image (DCS ... ST) of the bitmap scaled to width x height pixels, nearest pixel
// when enlarged, a lit pixel kept when reduced: white on the black that the terminal paints
// over the whole raster area first.
std::string SixelFrame(const Bitmap& bitmap, int width, int height);

// The kitty graphics commands that place the PNG over the 80 x 25 cells from the cursor, as
// image 1, in chunks of at most 4096 base64 bytes; the cursor does not move.
std::string KittyFrame(const std::string& png);

// The symbol of each of the 80 x 25 cells (row after row): a braille pattern or a blank,
// chosen by chafa from the bitmap pooled per braille dot, so no line one pixel thin is lost.
std::array<char32_t, kRows * kColumns> SymbolCells(const Bitmap& bitmap);

// Takes kitty image 1 off the screen.
inline constexpr std::string_view kKittyDelete = "\x1b_Ga=d,d=I,i=1,q=2\x1b\\";

}  // namespace platform::terminal
