// SPDX-License-Identifier: MIT
#pragma once
// The graphics screen of modes 1 and 2 (see SetScreenMode): a 640 x 200 one-bit bitmap. In a
// graphics mode PutCell draws the character's 8 x 8 glyph (code page 437) into its cell,
// replacing the cell's 64 pixels, and GetCell gives back the cell last written there; the text
// screen stays as it was and comes back with SetScreenMode(0). Present shows the bitmap.

#include <array>
#include <cstdint>
#include <string>

namespace platform {

constexpr int kGraphicsWidth = 640;
constexpr int kGraphicsHeight = 200;
constexpr int kBitmapRowBytes = kGraphicsWidth / 8;

// Rows top to bottom; pixel x of a row is bit 0x80 >> (x % 8) of its byte x / 8, the layout of
// a one-bit PNG row. Colour 0 is the background (black), 1 the foreground (white).
struct Bitmap {
  std::array<uint8_t, kBitmapRowBytes * kGraphicsHeight> bytes{};

  int Pixel(int x, int y) const { return (bytes[y * kBitmapRowBytes + x / 8] >> (7 - x % 8)) & 1; }
  void Set(int x, int y, int colour) {
    uint8_t bit = static_cast<uint8_t>(0x80 >> (x % 8));
    uint8_t& byte = bytes[y * kBitmapRowBytes + x / 8];
    byte = colour != 0 ? static_cast<uint8_t>(byte | bit) : static_cast<uint8_t>(byte & ~bit);
  }
  bool operator==(const Bitmap&) const = default;
};

// Sets pixel x 0..639, y 0..199 to colour 0 or 1; a pixel off the screen is left alone.
void SetPixel(int x, int y, int colour);

// The graphics screen as it stands (all background outside the graphics modes).
const Bitmap& GraphicsScreen();

// Whether cell (row 1..25, column 1..80) has been written since the graphics mode was set:
// such cells hold text (titles, prompts) that a display may show as characters.
bool IsGraphicsText(int row, int column);

// False when the 8 x 8 font cannot be read: graphics-mode text is then drawn as blank cells,
// and the first return to text mode after such text says so on row 23.
bool GraphicsFontAvailable();

// Whether a return to text mode has given that notice yet (it is given once per run).
bool GraphicsFontNoticeGiven();

// The bitmap as a one-bit palette PNG (black, white), its pHYs chunk giving the screen's
// pixel shape (12 : 5 pixels per unit, the aspect 2.4). Throws std::runtime_error.
std::string EncodePng(const Bitmap& bitmap);

// The bitmap of a 640 x 200 PNG of any colour type, a pixel lit where it is not black;
// throws std::runtime_error for anything else.
Bitmap DecodePng(const std::string& png);

}  // namespace platform
