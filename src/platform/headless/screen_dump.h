// SPDX-License-Identifier: MIT
#pragma once
// Whole screens as text, for comparing with the fixtures in tests/data/.

#include <string>

namespace platform {

// The 25 rows as UTF-8 glyphs, a blank line, then the 25 rows of attributes as two hex digits
// a cell.
std::string ScreenDump();

}  // namespace platform
