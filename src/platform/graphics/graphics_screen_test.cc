// SPDX-License-Identifier: MIT
#include "platform/graphics.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/headless/headless.h"
#include "platform/text_screen.h"

namespace platform {
namespace {

class GraphicsScreenTest : public testing::Test {
 protected:
  void SetUp() override { ResetHeadless(); }
};

// The 8 x 8 cell of (row, column) as eight rows of '#' and '.'.
std::string CellPixels(int row, int column) {
  std::string text;
  for (int y = 8 * (row - 1); y < 8 * row; ++y) {
    for (int x = 8 * (column - 1); x < 8 * column; ++x)
      text += GraphicsScreen().Pixel(x, y) ? '#' : '.';
    text += '\n';
  }
  return text;
}

std::string Uniform(char pixel) {
  std::string text;
  for (int line = 0; line < 8; ++line) text += std::string(8, pixel) + "\n";
  return text;
}

int LitPixels() {
  int count = 0;
  for (int y = 0; y < kGraphicsHeight; ++y)
    for (int x = 0; x < kGraphicsWidth; ++x) count += GraphicsScreen().Pixel(x, y);
  return count;
}

TEST_F(GraphicsScreenTest, TextReplacesTheCellsPixelsWithItsGlyph) {
  ASSERT_TRUE(SetScreenMode(2));
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 24; ++x) SetPixel(x, y, 1);
  PutCell(1, 2, {0xC9, 0x07});  // the double-line corner
  PutCell(2, 3, {' ', 0x07});
  EXPECT_EQ(CellPixels(1, 2),
            "........\n........\n..######\n..##....\n..##.###\n..##.##.\n..##.##.\n..##.##.\n");
  EXPECT_EQ(CellPixels(2, 3), Uniform('.'));
  EXPECT_EQ(CellPixels(1, 1), Uniform('#'));
  EXPECT_EQ(CellPixels(2, 2), Uniform('#'));
  EXPECT_TRUE(IsGraphicsText(1, 2));
  EXPECT_FALSE(IsGraphicsText(1, 1));
  EXPECT_EQ(GetCell(1, 2).character, 0xC9);
}

TEST_F(GraphicsScreenTest, CodesThatTheFontFileHasOtherwiseAreCodePage437s) {
  // The font file has the currency sign at 0xAF; code page 437 has the right guillemet.
  ASSERT_TRUE(SetScreenMode(2));
  ASSERT_TRUE(GraphicsFontAvailable());
  PutCell(1, 1, {0xAF, 0x07});
  EXPECT_EQ(CellPixels(1, 1),
            "........\n##..##..\n.##..##.\n..##..##\n.##..##.\n##..##..\n........\n........\n");
}

TEST_F(GraphicsScreenTest, LeavingGraphicsGivesBackTheTextScreen) {
  PutCell(5, 10, {'K', 0x70});
  PutCell(25, 80, {'Z', 0x0F});
  ASSERT_TRUE(SetScreenMode(2));
  EXPECT_EQ(GetCell(5, 10).character, ' ');
  EXPECT_EQ(LitPixels(), 0);
  PutCell(5, 10, {'X', 0x07});
  SetPixel(300, 100, 1);
  ASSERT_TRUE(SetScreenMode(0));
  EXPECT_EQ(GetCell(5, 10), (Cell{'K', 0x70}));
  EXPECT_EQ(GetCell(25, 80), (Cell{'Z', 0x0F}));
  EXPECT_EQ(TextAt(23, 1, 80), std::string(80, ' '));
  EXPECT_EQ(LitPixels(), 0);
}

TEST_F(GraphicsScreenTest, EverySwitchToGraphicsStartsAnEmptyScreen) {
  ASSERT_TRUE(SetScreenMode(2));
  PutCell(3, 3, {'A', 0x07});
  SetPixel(0, 0, 1);
  ASSERT_TRUE(SetScreenMode(2));
  EXPECT_EQ(LitPixels(), 0);
  EXPECT_FALSE(IsGraphicsText(3, 3));
}

TEST_F(GraphicsScreenTest, PixelsOffTheScreenOrOutsideGraphicsAreLeftAlone) {
  SetPixel(10, 10, 1);  // text mode
  ASSERT_TRUE(SetScreenMode(2));
  EXPECT_EQ(LitPixels(), 0);
  for (auto [x, y] : {std::pair{-1, 0}, {640, 0}, {0, -1}, {0, 200}, {-32768, 32767}})
    SetPixel(x, y, 1);
  EXPECT_EQ(LitPixels(), 0);
  SetPixel(639, 199, 1);
  SetPixel(0, 0, 1);
  EXPECT_EQ(LitPixels(), 2);
  SetPixel(0, 0, 0);
  EXPECT_EQ(LitPixels(), 1);
}

TEST_F(GraphicsScreenTest, WithoutTheFontTextIsBlankAndTheTextScreenSaysSoOnce) {
  UseFontFolder("/nonexistent-font-folder");
  ASSERT_TRUE(SetScreenMode(2));
  SetPixel(4, 4, 1);
  PutCell(1, 1, {'A', 0x07});
  EXPECT_FALSE(GraphicsFontAvailable());
  EXPECT_EQ(LitPixels(), 0);
  EXPECT_EQ(GetCell(1, 1).character, 'A');
  ASSERT_TRUE(SetScreenMode(0));
  EXPECT_EQ(TextAt(23, 2, 72),
            "DIAGRAM TEXT NOT SHOWN: THE 8 X 8 FONT IS MISSING (INSTALL CONSOLE-DATA)");
  EXPECT_EQ(AttributeAt(23, 2), 0x70);

  PutCell(23, 2, {' ', 0x07});
  ASSERT_TRUE(SetScreenMode(2));
  PutCell(1, 1, {'A', 0x07});
  ASSERT_TRUE(SetScreenMode(0));
  EXPECT_EQ(TextAt(23, 2, 1), " ");
}

TEST_F(GraphicsScreenTest, PresentRecordsTheShownBitmapOnlyInGraphicsModes) {
  Present();
  EXPECT_EQ(GraphicsPresentCount(), 0);
  ASSERT_TRUE(SetScreenMode(2));
  SetPixel(7, 7, 1);
  Present();
  SetPixel(8, 8, 1);
  EXPECT_EQ(GraphicsPresentCount(), 1);
  EXPECT_EQ(ShownBitmap().Pixel(7, 7), 1);
  EXPECT_EQ(ShownBitmap().Pixel(8, 8), 0);
}

TEST(Png, IsOneBitAndDecodesToTheSameBitmap) {
  Bitmap bitmap;
  for (int x = 0; x < kGraphicsWidth; x += 3) bitmap.Set(x, x % kGraphicsHeight, 1);
  bitmap.Set(639, 199, 1);
  std::string png = EncodePng(bitmap);
  ASSERT_GT(png.size(), 33u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  EXPECT_EQ(png[24], 1);  // bit depth
  EXPECT_EQ(png[25], 3);  // palette colour type
  EXPECT_EQ(DecodePng(png), bitmap);
}

// Viewers show the screen unsquashed only with its pixel shape: 12 pixels across to 5 down.
TEST(Png, CarriesTheScreensPixelShape) {
  std::string png = EncodePng(Bitmap{});
  const std::size_t chunk = png.find("pHYs");
  ASSERT_NE(chunk, std::string::npos);
  ASSERT_LT(chunk, png.find("IDAT"));
  EXPECT_EQ(png.substr(chunk - 4, 4), std::string("\0\0\0\x09", 4));  // its length
  EXPECT_EQ(png.substr(chunk + 4, 9), std::string("\0\0\0\x0c\0\0\0\x05\0", 9));
}

TEST(Png, DecodingRefusesWhatIsNoScreenPicture) {
  EXPECT_THROW(DecodePng(""), std::runtime_error);
  EXPECT_THROW(DecodePng("not a picture at all"), std::runtime_error);
  std::string png = EncodePng(Bitmap{});
  EXPECT_THROW(DecodePng(png.substr(0, png.size() / 2)), std::runtime_error);
}

}  // namespace
}  // namespace platform
