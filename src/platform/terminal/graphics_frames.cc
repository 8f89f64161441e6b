// SPDX-License-Identifier: MIT
// The bytes of one frame of the graphics screen in the sixel and kitty protocols.

#include <algorithm>
#include <vector>

#include "platform/terminal/graphics_protocols.h"

namespace platform::terminal {
namespace {

// For each target pixel along an axis, the source pixels [first, last) it shows: one when
// enlarged, all that fall into it when reduced.
struct Span {
  int first, last;
};
std::vector<Span> Spans(int source, int target) {
  std::vector<Span> spans(static_cast<std::size_t>(target));
  for (int t = 0; t < target; ++t) {
    int first = static_cast<int>(static_cast<long>(t) * source / target);
    int last = static_cast<int>((static_cast<long>(t + 1) * source + target - 1) / target);
    spans[static_cast<std::size_t>(t)] = {first, target >= source ? first + 1 : last};
  }
  return spans;
}

// Appends `count` sixel characters `c`, run-length coded where that is shorter.
void AppendRun(std::string& out, char c, int count) {
  if (count > 3)
    out += "!" + std::to_string(count) + c;
  else
    out.append(static_cast<std::size_t>(count), c);
}

// One band's row of sixels of the lit pixels, run-length coded, without the trailing blanks.
std::string BandSixels(const std::vector<uint8_t>& bits) {
  std::string out;
  char run = 0;
  int count = 0;
  for (uint8_t b : bits) {
    char c = static_cast<char>('?' + b);
    if (c != run && count > 0) {
      AppendRun(out, run, count);
      count = 0;
    }
    run = c;
    ++count;
  }
  if (run != '?') AppendRun(out, run, count);
  return out;
}

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string Base64(const std::string& bytes) {
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    uint32_t n = static_cast<uint8_t>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) n |= static_cast<uint8_t>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) n |= static_cast<uint8_t>(bytes[i + 2]);
    out += kBase64[(n >> 18) & 63];
    out += kBase64[(n >> 12) & 63];
    out += i + 1 < bytes.size() ? kBase64[(n >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? kBase64[n & 63] : '=';
  }
  return out;
}

}  // namespace

std::string SixelFrame(const Bitmap& bitmap, int width, int height) {
  std::vector<Span> columns = Spans(kGraphicsWidth, width);
  std::vector<Span> rows = Spans(kGraphicsHeight, height);
  // Lit target pixels of each source row, once.
  std::vector<std::vector<bool>> rowPixels(static_cast<std::size_t>(kGraphicsHeight),
                                           std::vector<bool>(static_cast<std::size_t>(width)));
  for (int y = 0; y < kGraphicsHeight; ++y)
    for (int t = 0; t < width; ++t) {
      bool lit = false;
      for (int x = columns[t].first; x < columns[t].last && !lit; ++x)
        lit = bitmap.Pixel(x, y) != 0;
      rowPixels[static_cast<std::size_t>(y)][static_cast<std::size_t>(t)] = lit;
    }
  // P2 = 0: the terminal paints the whole raster area in colour register 0 (black) first, so
  // only the lit pixels are sent.
  std::string out = "\x1bP0;0;0q\"1;1;" + std::to_string(width) + ";" + std::to_string(height) +
                    "#0;2;0;0;0#1;2;100;100;100#1";
  std::vector<uint8_t> bits(static_cast<std::size_t>(width));
  for (int band = 0; band * 6 < height; ++band) {
    std::fill(bits.begin(), bits.end(), 0);
    int bandRows = std::min(6, height - band * 6);
    for (int r = 0; r < bandRows; ++r) {
      const Span& span = rows[static_cast<std::size_t>(band * 6 + r)];
      for (int t = 0; t < width; ++t) {
        bool lit = false;
        for (int y = span.first; y < span.last && !lit; ++y)
          lit = rowPixels[static_cast<std::size_t>(y)][static_cast<std::size_t>(t)];
        if (lit) bits[static_cast<std::size_t>(t)] |= static_cast<uint8_t>(1 << r);
      }
    }
    out += BandSixels(bits) + "-";
  }
  out += "\x1b\\";
  return out;
}

std::string KittyFrame(const std::string& png) {
  constexpr std::size_t kChunk = 4096;
  std::string data = Base64(png);
  std::string out;
  for (std::size_t at = 0; at < data.size() || at == 0; at += kChunk) {
    bool last = at + kChunk >= data.size();
    out += at == 0 ? "\x1b_Ga=T,f=100,i=1,p=1,c=80,r=25,C=1,q=2,m=" : "\x1b_Gm=";
    out += last ? "0;" : "1;";
    out += data.substr(at, kChunk);
    out += "\x1b\\";
    if (last) break;
  }
  return out;
}

}  // namespace platform::terminal
