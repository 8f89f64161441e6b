// SPDX-License-Identifier: MIT
#include "diagrams/diagram_lines.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "platform/text_screen.h"

namespace {

using Pixels = std::set<std::pair<int, int>>;

Pixels LitPixels() {
  Pixels lit;
  for (int y = 0; y < platform::kGraphicsHeight; ++y)
    for (int x = 0; x < platform::kGraphicsWidth; ++x)
      if (platform::GraphicsScreen().Pixel(x, y)) lit.insert({x, y});
  return lit;
}

Pixels SegmentPixels(int x1, int y1, int x2, int y2) {
  platform::ResetHeadless();
  platform::SetScreenMode(2);
  DrawSegment(x1, y1, x2, y2);
  return LitPixels();
}

TEST(DrawSegment, HalvesGoToTheLargerCoordinateWhicheverEndComesFirst) {
  // Group diagram line 4 passes y = 54.5 at x = 167, line 5 passes y = 31.5 there.
  for (Pixels line : {SegmentPixels(100, 66, 368, 20), SegmentPixels(368, 20, 100, 66)}) {
    EXPECT_EQ(line.size(), 269u);
    EXPECT_TRUE(line.count({167, 55}));
    EXPECT_FALSE(line.count({167, 54}));
    EXPECT_TRUE(line.count({100, 66}) && line.count({368, 20}));
  }
  for (Pixels line : {SegmentPixels(100, 20, 368, 66), SegmentPixels(368, 66, 100, 20)}) {
    EXPECT_TRUE(line.count({167, 32}));
    EXPECT_FALSE(line.count({167, 31}));
  }
  // Steep: x = 0.5 at y = 1 goes to x = 1, x = 1.5 at y = 3 to x = 2.
  Pixels steep = SegmentPixels(0, 0, 3, 6);
  EXPECT_EQ(steep, SegmentPixels(3, 6, 0, 0));
  EXPECT_EQ(steep, (Pixels{{0, 0}, {1, 1}, {1, 2}, {2, 3}, {2, 4}, {3, 5}, {3, 6}}));
}

TEST(DrawSegment, CoversBothEndsAndEveryColumnOrRow) {
  struct Case {
    int x1, y1, x2, y2;
    Pixels pixels;
  };
  const Case cases[] = {
      {5, 5, 5, 5, {{5, 5}}},
      {2, 7, 5, 7, {{2, 7}, {3, 7}, {4, 7}, {5, 7}}},
      {9, 3, 9, 0, {{9, 0}, {9, 1}, {9, 2}, {9, 3}}},
      {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
      {0, 0, 4, 1, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}}},  // y = 0.5 at x = 2 goes down
      {4, 0, 0, 1, {{4, 0}, {3, 0}, {2, 1}, {1, 1}, {0, 1}}},
      {638, 198, 641, 201, {{638, 198}, {639, 199}}},  // off the screen: left alone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2);
    EXPECT_EQ(SegmentPixels(c.x1, c.y1, c.x2, c.y2), c.pixels);
  }
}

TEST(DrawBox, IsTheOutlineOnly) {
  platform::ResetHeadless();
  platform::SetScreenMode(2);
  DrawBox(10, 20, 13, 22);
  EXPECT_EQ(LitPixels(), (Pixels{{10, 20},
                                 {11, 20},
                                 {12, 20},
                                 {13, 20},
                                 {10, 21},
                                 {13, 21},
                                 {10, 22},
                                 {11, 22},
                                 {12, 22},
                                 {13, 22}}));
}

}  // namespace
