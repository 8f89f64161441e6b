// SPDX-License-Identifier: MIT
#include "screen/console.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/headless/headless.h"
#include "screen/shell_state.h"
#include "shell/program_state.h"

namespace {

class ScreenTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetProgramState();
    platform::ResetHeadless();
  }
};

TEST_F(ScreenTest, SavedRectangleRestoresCharactersAndAttributesExactly) {
  for (int row = 1; row <= 25; ++row)
    for (int column = 1; column <= 80; ++column) {
      SetAttribute(static_cast<uint8_t>(row * 7 + column));
      WriteAt(row, column, std::string(1, static_cast<char>(row * 80 + column)));
    }
  std::vector<uint8_t> characters, attributes;
  SaveScreenRect(1, 1, 23, 79, characters, attributes);
  EXPECT_EQ(characters.size(), 1817u);
  std::string before = platform::TextAt(23, 79, 2);
  uint8_t outside = platform::AttributeAt(23, 80);

  SetAttribute(0x70);
  ClearScreen();
  SetAttribute(0x1E);
  RestoreScreenRect(1, 1, 23, 79, characters, attributes);
  EXPECT_EQ(currentAttribute, 0x1E);
  for (int row = 1; row <= 23; ++row)
    for (int column = 1; column <= 79; ++column) {
      ASSERT_EQ(platform::AttributeAt(row, column), static_cast<uint8_t>(row * 7 + column));
      ASSERT_EQ(platform::TextAt(row, column, 1)[0], static_cast<char>(row * 80 + column));
    }
  EXPECT_NE(platform::TextAt(23, 79, 2), before);  // column 80 is not in the rectangle
  EXPECT_NE(platform::AttributeAt(23, 80), outside);
}

TEST_F(ScreenTest, ColourFoldsBrightBackgroundsAndWriteClipsAtColumn80) {
  SetColour(0, 15);
  EXPECT_EQ(currentAttribute, 0x70);
  SetColour(15, 0);
  EXPECT_EQ(currentAttribute, 0x0F);
  WriteAt(5, 78, "ABCDE");
  EXPECT_EQ(platform::TextAt(5, 78, 3), "ABC");
  EXPECT_EQ(platform::TextAt(6, 1, 2), "  ");
  EXPECT_EQ(platform::AttributeAt(5, 80), 0x0F);
}

TEST_F(ScreenTest, HiddenCursorKeepsItsPlaceForTheNextShow) {
  SetCursor(12, 40, 1, 6, 7);
  EXPECT_EQ(platform::Cursor().row, 12);
  SetCursor(-1, -1, 0, -1, -1);
  EXPECT_EQ(platform::Cursor().row, 44);
  EXPECT_EQ(platform::Cursor().column, 40);
  SetCursor(-1, -1, 1, -1, -1);
  platform::CursorState shown = platform::Cursor();
  EXPECT_EQ(shown.row, 12);
  EXPECT_EQ(shown.column, 40);
  EXPECT_EQ(shown.startLine, 6);
  EXPECT_EQ(shown.endLine, 7);
}

}  // namespace
