// SPDX-License-Identifier: MIT
#pragma once
// The 8 x 8 glyphs of the 256 code page 437 characters, read at run time from the
// console-data package's PSF fonts (they are not part of the program).

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace platform::graphics {

// Row 0 at the top; the most significant bit is the leftmost pixel.
using Glyph = std::array<uint8_t, 8>;
using Font = std::array<Glyph, 256>;

inline constexpr const char* kSystemFontFolder = "/usr/share/consolefonts";

// The font from cp865-8x8.psf.gz in the folder, whose order is code page 437's but for three
// codes, which come from cp850-8x8.psf.gz; nothing when either file cannot be read as an
// 8 x 8 PSF1 font of at least 256 glyphs.
std::optional<Font> ReadFont8x8(const std::string& folder);

}  // namespace platform::graphics
