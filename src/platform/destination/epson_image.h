// SPDX-License-Identifier: MIT
#pragma once
// The graphics screen as Epson bit-image graphics, the bytes a print-screen sends to a dot
// matrix printer.

#include <string>

#include "platform/graphics.h"

namespace platform::destination {

// ESC @ and ESC 3 24 (bands 8 dots apart), then for each of the 25 bands of 8 rows, top to
// bottom: ESC L 128 2 (640 columns at double density), one byte per column with the band's
// top row in bit 7, CR LF; then ESC 2 (the normal line spacing again).
std::string EpsonBitImage(const Bitmap& bitmap);

}  // namespace platform::destination
