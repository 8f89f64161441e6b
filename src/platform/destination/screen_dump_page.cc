// SPDX-License-Identifier: MIT
#include "platform/destination/screen_dump_page.h"

namespace platform::destination {

std::string ScreenDumpPage(const Bitmap& bitmap) {
  std::string page =
      "%!PS-Adobe-3.0\n"
      "%%Title: KALDORIX screen\n"
      "%%Pages: 1\n"
      "%%EndComments\n"
      "%%Page: 1 1\n"
      "gsave\n"
      // The printable area, as the device's clipping path tells it.
      "clippath pathbbox newpath /top exch def /right exch def /bottom exch def /left exch def\n"
      "/width right left sub def /height width 3 mul 4 div def\n"
      "height top bottom sub gt { /height top bottom sub def /width height 4 mul 3 div def } if\n"
      "left right left sub width sub 2 div add top height sub translate width height scale\n"
      "/row 80 string def\n"
      // imagemask paints the 1 bits, the lit pixels, in black and leaves the paper as it is.
      "640 200 true [640 0 0 -200 0 200] { currentfile row readhexstring pop } imagemask\n";
  static_assert(kGraphicsWidth == 640 && kGraphicsHeight == 200 && kBitmapRowBytes == 80);
  constexpr char kHex[] = "0123456789abcdef";
  for (int y = 0; y < kGraphicsHeight; ++y) {
    for (int i = 0; i < kBitmapRowBytes; ++i) {
      const unsigned byte = bitmap.bytes[static_cast<std::size_t>(y * kBitmapRowBytes + i)];
      page += kHex[byte >> 4];
      page += kHex[byte & 15];
    }
    page += '\n';
  }
  return page + "grestore\nshowpage\n%%EOF\n";
}

}  // namespace platform::destination
