// SPDX-License-Identifier: MIT
#include "platform/graphics/font8x8.h"

#include <zlib.h>

#include <string>

namespace platform::graphics {
namespace {

constexpr std::size_t kHeaderBytes = 4;
constexpr std::size_t kGlyphBytes = 8;
constexpr std::size_t kFontBytes = kHeaderBytes + 256 * kGlyphBytes;

// The first 256 glyphs of a gzip-compressed PSF1 font of 8-byte glyphs.
std::optional<Font> ReadPsf1(const std::string& path) {
  gzFile file = gzopen(path.c_str(), "rb");
  if (file == nullptr) return std::nullopt;
  unsigned char bytes[kFontBytes];
  int read = gzread(file, bytes, sizeof bytes);
  gzclose(file);
  if (read != static_cast<int>(kFontBytes)) return std::nullopt;
  if (bytes[0] != 0x36 || bytes[1] != 0x04 || bytes[3] != kGlyphBytes) return std::nullopt;
  Font font;
  for (std::size_t code = 0; code < 256; ++code)
    for (std::size_t line = 0; line < kGlyphBytes; ++line)
      font[code][line] = bytes[kHeaderBytes + code * kGlyphBytes + line];
  return font;
}

}  // namespace

std::optional<Font> ReadFont8x8(const std::string& folder) {
  std::optional<Font> font = ReadPsf1(folder + "/cp865-8x8.psf.gz");
  std::optional<Font> cp850 = ReadPsf1(folder + "/cp850-8x8.psf.gz");
  if (!font || !cp850) return std::nullopt;
  // Code page 865 has o and O with a stroke and the currency sign where 437 has the cent
  // sign, the yen sign and the right guillemet.
  (*font)[0x9B] = (*cp850)[0xBD];
  (*font)[0x9D] = (*cp850)[0xBE];
  (*font)[0xAF] = (*cp850)[0xAF];
  return font;
}

}  // namespace platform::graphics
