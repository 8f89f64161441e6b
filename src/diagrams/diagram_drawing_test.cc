// SPDX-License-Identifier: MIT
#include "diagrams/diagram_drawing.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "platform/headless/screen_dump.h"
#include "platform/text_screen.h"
#include "shell/program_state.h"
#include "testing/fixture_file.h"

namespace {

class DiagramDrawingTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetProgramState();
    platform::ResetHeadless();
  }
};

// The drawn diagrams were looked at as pictures when their fixtures were made; a fixture is
// rewritten with KALDORIX_UPDATE_FIXTURES=1 (look at the new picture before committing it).
TEST_F(DiagramDrawingTest, EveryDiagramIsItsFixturePixelForPixel) {
  using Draw = void (*)();
  const Draw draws[] = {DrawGroupDiagram,   DrawFeMgMnDiagram,      DrawCalcicDiagram1,
                        DrawCalcicDiagram2, DrawSodicCalcicDiagram, DrawAlkaliDiagram};
  for (int diagram = 1; diagram <= 6; ++diagram) {
    SCOPED_TRACE(diagram);
    draws[diagram - 1]();
    EXPECT_EQ(currentDiagram, diagram);
    EXPECT_EQ(platform::ScreenMode(), 2);
    const std::string name = "diagram_" + std::to_string(diagram) + ".png";
    std::string fixture = Fixture(name, platform::EncodePng(platform::GraphicsScreen()));
    ASSERT_FALSE(fixture.empty()) << name;
    platform::Bitmap expected = platform::DecodePng(fixture);
    int differing = 0;
    for (int y = 0; y < platform::kGraphicsHeight; ++y)
      for (int x = 0; x < platform::kGraphicsWidth; ++x)
        differing += expected.Pixel(x, y) != platform::GraphicsScreen().Pixel(x, y);
    EXPECT_EQ(differing, 0);
  }
}

TEST_F(DiagramDrawingTest, EndsWithTheWaitingLineAndShowsTheScreenOnce) {
  DrawCalcicDiagram2();
  EXPECT_EQ(platform::TextAt(23, 17, 47), "        PLEASE WAIT...PLOTTING DATA            ");
  EXPECT_TRUE(platform::IsGraphicsText(23, 63));
  EXPECT_FALSE(platform::IsGraphicsText(23, 64));
  EXPECT_EQ(platform::TextAt(12, 32, 8), "Ti>=0.50");
  EXPECT_EQ(platform::GraphicsPresentCount(), 1);
  EXPECT_EQ(platform::ShownBitmap(), platform::GraphicsScreen());
}

// The texts come after the lines, so a text cell replaces the lines that cross it.
TEST_F(DiagramDrawingTest, TextsAreWrittenOverTheLines) {
  DrawGroupDiagram();
  EXPECT_EQ(platform::TextAt(22, 46, 4), "1.34");
  EXPECT_EQ(platform::GraphicsScreen().Pixel(100, 160), 1);  // frame corner, no text cell
  // Line 2 at x = 368 runs down to y = 160 through no text cell; row 21 (y 160..167) holds none.
  EXPECT_EQ(platform::GraphicsScreen().Pixel(368, 159), 1);
}

TEST_F(DiagramDrawingTest, RedrawingStartsFromAnEmptyScreenAndKeepsTheTextScreen) {
  platform::PutCell(10, 10, {'M', 0x0F});
  DrawGroupDiagram();
  platform::SetPixel(600, 190, 1);
  DrawAlkaliDiagram();
  EXPECT_EQ(platform::GraphicsScreen().Pixel(600, 190), 0);
  EXPECT_EQ(platform::TextAt(12, 3, 3), "   ");  // the group diagram's NaB is gone
  EXPECT_EQ(currentDiagram, 6);
  platform::SetScreenMode(0);
  EXPECT_EQ(platform::GetCell(10, 10), (platform::Cell{'M', 0x0F}));
  EXPECT_EQ(currentDiagram, 6);
}

}  // namespace
