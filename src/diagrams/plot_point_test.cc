// SPDX-License-Identifier: MIT
#include "diagrams/plot_point.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "diagrams/diagram_panels.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "platform/text_screen.h"

namespace {

class PlotPointTest : public testing::Test {
 protected:
  void SetUp() override {
    platform::ResetHeadless();
    platform::SetScreenMode(2);
  }
};

// The panels' windows, as the Part's panel table gives them.
const PlotWindow kGroup = {100, 20, 500, 160, 400, 140, 0.0f, 2.0f, 0.0f, 2.0f};
const PlotWindow kFeMgMnUpper = {100, 18, 500, 78, 400, 60, 8.001f, 6.0f, 0.0f, 1.0f};
const PlotWindow kFeMgMnLower = {200, 100, 400, 160, 200, 60, 8.001f, 6.0f, 0.0f, 1.0f};
const PlotWindow kCalcic1AllSamples = {100, 18, 500, 78, 400, 60, 8.0f, 5.75f, 0.0f, 1.0f};
const PlotWindow kCalcic2Lower = {367, 100, 500, 160, 133, 60, 6.5f, 5.75f, 0.0f, 1.0f};
const PlotWindow kAlkaliUpper = {100, 18, 500, 78, 400, 60, 0.0f, 1.0f, 1.0f, 0.0f};
const PlotWindow kAlkaliLower = {100, 100, 500, 160, 400, 60, 0.0f, 1.0f, 1.0f, 0.0f};

// The 5 x 3 block around (px, py) as three rows of '#' and '.'.
std::string BlockAt(int px, int py) {
  std::string text;
  for (int y = py - 1; y <= py + 1; ++y) {
    for (int x = px - 2; x <= px + 2; ++x)
      text += platform::GraphicsScreen().Pixel(x, y) ? '#' : '.';
    text += '/';
  }
  return text;
}

int LitPixels() {
  int count = 0;
  for (int y = 0; y < platform::kGraphicsHeight; ++y)
    for (int x = 0; x < platform::kGraphicsWidth; ++x)
      count += platform::GraphicsScreen().Pixel(x, y);
  return count;
}

TEST_F(PlotPointTest, ClipsOnTheRoundedPixelAtEveryEdge) {
  struct Case {
    const char* what;
    const PlotWindow& window;
    float x, y;
    int px, py;  // where the symbol's centre lands; px < 0: not drawn
  };
  const Case cases[] = {
      {"group bottom left", kGroup, 0.0f, 0.0f, 100, 160},
      {"group top right", kGroup, 2.0f, 2.0f, 500, 20},
      {"group crossing of lines 2 and 6", kGroup, 1.34f, 0.67f, 368, 113},
      {"group x rounds onto the left edge", kGroup, -0.002f, 1.0f, 100, 90},
      {"group x rounds off the left edge", kGroup, -0.003f, 1.0f, -1, 0},
      {"group above the top", kGroup, 1.0f, 2.01f, -1, 0},
      {"group beyond the right", kGroup, 2.01f, 1.0f, -1, 0},
      {"Si 8.002 is drawn on the edge", kFeMgMnUpper, 8.002f, 0.5f, 100, 48},
      {"Si 8.004 is not drawn", kFeMgMnUpper, 8.004f, 0.5f, -1, 0},
      {"Si 6.0 on the right edge", kFeMgMnUpper, 6.0f, 1.0f, 500, 18},
      {"Si below 6", kFeMgMnUpper, 5.99f, 0.5f, -1, 0},
      {"ratio 0 on the bottom edge", kFeMgMnUpper, 7.0f, 0.0f, 300, 78},
      {"ratio below 0", kFeMgMnUpper, 7.0f, -0.01f, -1, 0},
      {"ratio above 1", kFeMgMnUpper, 7.0f, 1.02f, -1, 0},
      {"monoclinic column", kFeMgMnLower, 7.0f, 0.7f, 300, 118},
      {"all samples: Si 8.0 at the left edge", kCalcic1AllSamples, 8.0f, 0.5f, 100, 48},
      {"all samples: Si 8.002 on the edge", kCalcic1AllSamples, 8.002f, 0.5f, 100, 48},
      {"all samples: Si 8.003 off the edge", kCalcic1AllSamples, 8.003f, 0.5f, -1, 0},
      {"second Calcic lower: Si 6.5", kCalcic2Lower, 6.5f, 0.5f, 367, 130},
      {"second Calcic lower: Si 6.6", kCalcic2Lower, 6.6f, 0.5f, -1, 0},
      {"Alkali upper: ratio 0 at the top", kAlkaliUpper, 0.5f, 0.0f, 300, 18},
      {"Alkali upper: ratio 1 at the bottom", kAlkaliUpper, 0.5f, 1.0f, 300, 78},
      {"Alkali lower: ratio 0 at the top", kAlkaliLower, 1.0f, 0.0f, 500, 100},
      {"Alkali lower: ratio 1 at the bottom", kAlkaliLower, 0.0f, 1.0f, 100, 160},
      {"Alkali lower: ratio above 1", kAlkaliLower, 0.0f, 1.01f, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    PlotPoint(c.window, c.x, c.y, 3);  // the plus
    if (c.px < 0) {
      EXPECT_EQ(LitPixels(), 0);
      continue;
    }
    EXPECT_EQ(BlockAt(c.px, c.py), "..#../.###./..#../");
    EXPECT_EQ(LitPixels(), 5);
  }
}

TEST_F(PlotPointTest, EachMethodHasItsSymbol) {
  const char* symbols[] = {
      nullptr,
      ".###./#...#/.###./",  // 1 ring
      "#####/#...#/#####/",  // 2 open square
      "..#../.###./..#../",  // 3 plus
      "#...#/..#../#...#/",  // 4 diagonal cross
      "..#../.###./#####/",  // 5 filled triangle
  };
  for (int method = 1; method <= 5; ++method) {
    SCOPED_TRACE(method);
    SetUp();
    PlotPoint(kGroup, 1.0f, 1.0f, method);
    EXPECT_EQ(BlockAt(300, 90), symbols[method]);
  }
}

TEST_F(PlotPointTest, ZeroCellsEraseWhatLiesBeneath) {
  for (int y = 0; y < 200; ++y) platform::SetPixel(100, y, 1);  // the group frame's left side
  for (int x = 0; x < 640; ++x) platform::SetPixel(x, 90, 1);
  PlotPoint(kGroup, 0.0f, 1.0f, 1);  // the ring at (100, 90): its centre cells are 0
  EXPECT_EQ(BlockAt(100, 90), ".###./#...#/.###./");
  EXPECT_EQ(platform::GraphicsScreen().Pixel(100, 90), 0);
  EXPECT_EQ(platform::GraphicsScreen().Pixel(97, 90), 1);   // beyond the symbol
  EXPECT_EQ(platform::GraphicsScreen().Pixel(100, 88), 1);  // above it
  // Drawn on the left edge, the symbol reaches two pixels beyond it.
  EXPECT_EQ(platform::GraphicsScreen().Pixel(98, 90), 1);
}

TEST_F(PlotPointTest, ValuesWithoutAPixelAreNotDrawn) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float huge = std::numeric_limits<float>::max();
  for (float bad : {nan, inf, -inf, huge, -huge, 1e30f, -1e30f, 1e5f, -1e5f}) {
    SCOPED_TRACE(bad);
    for (const PlotWindow* window : {&kGroup, &kFeMgMnUpper, &kAlkaliLower}) {
      PlotPoint(*window, bad, 0.5f, 2);
      PlotPoint(*window, 0.5f, bad, 2);
      PlotPoint(*window, 7.0f, bad, 2);
      PlotPoint(*window, bad, bad, 2);
    }
  }
  EXPECT_EQ(LitPixels(), 0);
}

TEST(DiagramPanels, AllSamplesMoveTheLeftEdgeOfThreeCalcicPanelsOnly) {
  int moved = 0;
  for (int diagram = 1; diagram <= 6; ++diagram)
    for (const DiagramPanel& panel : PanelsOfDiagram(diagram)) {
      PlotWindow one = WindowOf(panel, false), all = WindowOf(panel, true);
      EXPECT_EQ(one.xMin, panel.window.xMin);
      if (all.xMin != one.xMin) {
        ++moved;
        EXPECT_EQ(all.xMin, 8.0f);
        EXPECT_EQ(one.xMin, 8.001f);
        EXPECT_TRUE(diagram == 3 || (diagram == 4 && panel.window.top == 18)) << diagram;
      }
    }
  EXPECT_EQ(moved, 3);
}

}  // namespace
