// SPDX-License-Identifier: MIT
#include "platform/destination/epson_image.h"

namespace platform::destination {

std::string EpsonBitImage(const Bitmap& bitmap) {
  constexpr int kBandRows = 8;
  std::string bytes = "\x1b@\x1b\x33\x18";
  for (int top = 0; top < kGraphicsHeight; top += kBandRows) {
    bytes += "\x1bL";
    bytes += static_cast<char>(kGraphicsWidth % 256);
    bytes += static_cast<char>(kGraphicsWidth / 256);
    for (int x = 0; x < kGraphicsWidth; ++x) {
      unsigned column = 0;
      for (int row = 0; row < kBandRows; ++row)
        column = column << 1 | static_cast<unsigned>(bitmap.Pixel(x, top + row));
      bytes += static_cast<char>(column);
    }
    bytes += "\r\n";
  }
  return bytes + "\x1b\x32";
}

}  // namespace platform::destination
