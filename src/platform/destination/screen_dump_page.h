// SPDX-License-Identifier: MIT
#pragma once
// The screen picture as a page for the spooler.

#include <string>

#include "platform/graphics.h"

namespace platform::destination {

// A PostScript page of the bitmap as a printed screen dump is: the lit pixels black on white
// paper, the picture in the screen's 4 : 3 (a pixel 2.4 times as tall as it is wide), as wide
// as the page's printable area (as tall, centred, where the area is wider than 4 : 3), at its
// top.
std::string ScreenDumpPage(const Bitmap& bitmap);

}  // namespace platform::destination
