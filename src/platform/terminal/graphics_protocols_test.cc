// SPDX-License-Identifier: MIT
#include "platform/terminal/graphics_protocols.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "diagrams/diagram_drawing.h"
#include "diagrams/diagram_layouts.h"
#include "platform/graphics.h"
#include "platform/text_screen.h"
#include "shell/program_state.h"

namespace platform::terminal {
namespace {

TEST(ChooseFromReplies, PixelsOnlyWhereTheTerminalSaysSo) {
  struct Case {
    const char* what;
    std::string replies;
    GraphicsProtocol protocol;
    int width, height;
  };
  const Case cases[] = {
      {"xterm as VT340", "\x1b[?63;1;2;4;6;9;15;22c\x1b[?2;0;640;425S", GraphicsProtocol::kSixel,
       640, 425},
      {"sixel without geometry", "\x1b[?62;4c", GraphicsProtocol::kSixel, 640, 400},
      {"geometry refused", "\x1b[?62;4c\x1b[?2;3;0;0S", GraphicsProtocol::kSixel, 640, 400},
      {"kitty", "\x1b_Gi=31;OK\x1b\\\x1b[?62;c", GraphicsProtocol::kKitty, 640, 400},
      {"kitty refusing the image", "\x1b_Gi=31;ENOTSUPPORTED\x1b\\\x1b[?62;c",
       GraphicsProtocol::kSymbols, 640, 400},
      {"tmux", "\x1b[?1;2c", GraphicsProtocol::kSymbols, 640, 400},
      {"attribute 14 is no 4", "\x1b[?64;14;44c", GraphicsProtocol::kSymbols, 640, 400},
      {"other replies first", "\x1b[12;1R\x1b[?64;4c", GraphicsProtocol::kSixel, 640, 400},
      {"nothing", "", GraphicsProtocol::kSymbols, 640, 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GraphicsChoice choice = ChooseFromReplies(c.replies);
    EXPECT_EQ(choice.protocol, c.protocol);
    if (c.protocol == GraphicsProtocol::kSixel) {
      EXPECT_EQ(choice.sixelWidth, c.width);
      EXPECT_EQ(choice.sixelHeight, c.height);
    }
  }
  EXPECT_FALSE(HasDeviceAttributes("\x1b_Gi=31;OK\x1b\\"));
  EXPECT_TRUE(HasDeviceAttributes("\x1b_Gi=31;OK\x1b\\\x1b[?62;c"));
  EXPECT_TRUE(HasSixelGeometry("\x1b[?2;0;640;425S"));
}

TEST(ChooseGraphicsFor, NamedProtocolsAskNothing) {
  // File descriptors that are no terminal: asking would fail, and nothing is asked.
  EXPECT_EQ(ChooseGraphicsFor("symbols", -1, -1).protocol, GraphicsProtocol::kSymbols);
  EXPECT_EQ(ChooseGraphicsFor("kitty", -1, -1).protocol, GraphicsProtocol::kKitty);
  EXPECT_EQ(ChooseGraphicsFor("sixel", -1, -1).protocol, GraphicsProtocol::kSixel);
  EXPECT_EQ(ChooseGraphicsFor("auto", -1, -1).protocol, GraphicsProtocol::kSymbols);
}

Bitmap TestBitmap() {
  Bitmap bitmap;
  for (int x = 0; x < kGraphicsWidth; ++x) bitmap.Set(x, 0, 1);
  for (int y = 0; y < kGraphicsHeight; ++y) bitmap.Set(639, y, 1);
  for (int i = 0; i < 200; ++i) bitmap.Set(i * 3, i, 1);
  bitmap.Set(5, 199, 1);
  return bitmap;
}

// A decoder of the sixel subset (colours #0 and #1, repeats, $ and -) into rows of pixels,
// the raster area painted in colour 0 first (P2 = 0).
struct SixelImage {
  int rasterWidth = 0, rasterHeight = 0;
  std::vector<std::vector<int>> pixels;
};
SixelImage DecodeSixel(const std::string& dcs) {
  SixelImage image;
  std::size_t q = dcs.find('q');
  std::size_t at = q + 1;
  EXPECT_EQ(dcs[at], '"');
  int aspectN, aspectD;
  std::sscanf(dcs.c_str() + at + 1, "%d;%d;%d;%d", &aspectN, &aspectD, &image.rasterWidth,
              &image.rasterHeight);
  image.pixels.assign(static_cast<std::size_t>(image.rasterHeight),
                      std::vector<int>(static_cast<std::size_t>(image.rasterWidth), 0));
  int colour = 0, x = 0, band = 0;
  std::size_t end = dcs.size() - 2;
  while (at < end && dcs[at] != '#') ++at;
  while (at < end) {
    char c = dcs[at];
    if (c == '#') {
      int number = 0;
      ++at;
      while (std::isdigit(static_cast<unsigned char>(dcs[at])))
        number = number * 10 + (dcs[at++] - '0');
      if (dcs[at] == ';') {  // a colour definition: skip it
        while (dcs[at] == ';' || std::isdigit(static_cast<unsigned char>(dcs[at]))) ++at;
      }
      colour = number;
      continue;
    }
    int repeat = 1;
    if (c == '!') {
      repeat = 0;
      ++at;
      while (std::isdigit(static_cast<unsigned char>(dcs[at])))
        repeat = repeat * 10 + (dcs[at++] - '0');
      c = dcs[at];
    }
    ++at;
    if (c == '$') {
      x = 0;
    } else if (c == '-') {
      x = 0;
      ++band;
    } else if (c >= '?' && c <= '~') {
      for (int k = 0; k < repeat; ++k, ++x)
        for (int bit = 0; bit < 6; ++bit)
          if (((c - '?') >> bit) & 1) {
            int y = band * 6 + bit;
            EXPECT_LT(y, image.rasterHeight);
            EXPECT_LT(x, image.rasterWidth);
            if (y < image.rasterHeight && x < image.rasterWidth)
              image.pixels[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = colour;
          }
    } else {
      ADD_FAILURE() << "unexpected byte " << static_cast<int>(c);
      break;
    }
  }
  return image;
}

TEST(SixelFrame, IsOneImageOfTheAskedSizeOnABlackBackground) {
  Bitmap bitmap = TestBitmap();
  struct Case {
    int width, height;
  };
  for (Case c : {Case{640, 425}, Case{640, 400}, Case{1280, 600}, Case{320, 100}}) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    std::string frame = SixelFrame(bitmap, c.width, c.height);
    ASSERT_EQ(frame.rfind("\x1bP0;0;0q", 0), 0u);  // P2 = 0: background painted first
    EXPECT_EQ(frame.find("\x1bP", 1), std::string::npos);
    EXPECT_EQ(frame.substr(frame.size() - 2), "\x1b\\");
    EXPECT_EQ(frame.find('\x1b', 1), frame.size() - 2);
    SixelImage image = DecodeSixel(frame);
    EXPECT_EQ(image.rasterWidth, c.width);
    EXPECT_EQ(image.rasterHeight, c.height);
    int wrong = 0;
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) {
        int expected;
        if (c.width >= kGraphicsWidth) {  // enlarged: the nearest source pixel
          expected = bitmap.Pixel(x * kGraphicsWidth / c.width, y * kGraphicsHeight / c.height);
        } else {  // reduced by two: lit when any of its four pixels is
          expected = bitmap.Pixel(2 * x, 2 * y) | bitmap.Pixel(2 * x + 1, 2 * y) |
                     bitmap.Pixel(2 * x, 2 * y + 1) | bitmap.Pixel(2 * x + 1, 2 * y + 1);
        }
        wrong += image.pixels[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] != expected;
      }
    EXPECT_EQ(wrong, 0);
  }
}

std::string DecodeBase64(const std::string& text) {
  const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  int bits = 0, value = 0;
  for (char c : text) {
    if (c == '=') break;
    value = value << 6 | static_cast<int>(alphabet.find(c));
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((value >> bits) & 0xFF);
    }
  }
  return out;
}

TEST(KittyFrame, ChunksOfAtMost4096CarryThePicture) {
  Bitmap bitmap;
  // Noise that compresses badly, so that the picture takes several chunks.
  unsigned seed = 1;
  for (int y = 0; y < kGraphicsHeight; ++y)
    for (int x = 0; x < kGraphicsWidth; ++x) {
      seed = seed * 1103515245 + 12345;
      bitmap.Set(x, y, (seed >> 16) & 1);
    }
  for (bool noisy : {false, true}) {
    std::string png = EncodePng(noisy ? bitmap : Bitmap{});
    std::string frame = KittyFrame(png);
    std::string payload;
    int chunks = 0;
    for (std::size_t at = 0; at < frame.size();) {
      ASSERT_EQ(frame.compare(at, 3, "\x1b_G"), 0);
      std::size_t semicolon = frame.find(';', at);
      std::size_t end = frame.find("\x1b\\", at);
      std::string keys = frame.substr(at + 3, semicolon - at - 3);
      std::string data = frame.substr(semicolon + 1, end - semicolon - 1);
      EXPECT_LE(data.size(), 4096u);
      bool last = end + 2 == frame.size();
      if (chunks == 0) {
        EXPECT_EQ(keys.rfind("a=T,f=100,i=1,p=1,c=80,r=25,C=1,q=2,", 0), 0u) << keys;
      } else {
        EXPECT_EQ(keys.rfind("m=", 0), 0u) << keys;
      }
      EXPECT_NE(keys.find(last ? "m=0" : "m=1"), std::string::npos) << keys;
      payload += data;
      ++chunks;
      at = end + 2;
    }
    EXPECT_EQ(DecodeBase64(payload), png);
    if (noisy)
      EXPECT_GT(chunks, 2);
    else
      EXPECT_EQ(chunks, 1);
  }
}

// A cell counts as lit when its symbol is not a blank.
bool Lit(const std::array<char32_t, kRows * kColumns>& cells, int row, int column) {
  char32_t c = cells[static_cast<std::size_t>((row - 1) * kColumns + column - 1)];
  return c != U' ' && c != 0x2800;
}

TEST(SymbolCells, KeepEveryFrameLineOfEveryDiagram) {
  for (int diagram = 1; diagram <= kScreenDiagramCount; ++diagram) {
    SCOPED_TRACE(diagram);
    ResetProgramState();
    SetScreenMode(2);
    DrawDiagram(diagram);
    std::array<char32_t, kRows* kColumns> cells = SymbolCells(GraphicsScreen());
    int boxes = 0;
    for (const DiagramLine& line : LayoutOfDiagram(diagram).lines) {
      if (!line.box) continue;
      ++boxes;
      int firstColumn = line.x1 / 8 + 1, lastColumn = line.x2 / 8 + 1;
      int firstRow = line.y1 / 8 + 1, lastRow = line.y2 / 8 + 1;
      int unlit = 0;
      for (int column = firstColumn; column <= lastColumn; ++column)
        unlit += !Lit(cells, firstRow, column) + !Lit(cells, lastRow, column);
      for (int row = firstRow; row <= lastRow; ++row)
        unlit += !Lit(cells, row, firstColumn) + !Lit(cells, row, lastColumn);
      EXPECT_EQ(unlit, 0) << "box " << line.x1 << "," << line.y1;
    }
    EXPECT_GE(boxes, 1);
    // Away from every line and text, nothing is lit.
    EXPECT_FALSE(Lit(cells, 25, 80));
    SetScreenMode(0);
  }
}

}  // namespace
}  // namespace platform::terminal
