// SPDX-License-Identifier: MIT
#include "screen/line_edit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/keys.h"
#include "screen/console.h"
#include "screen/shell_state.h"
#include "shell/program_state.h"

namespace {

constexpr int kRow = 12;
constexpr int kColumn = 40;
constexpr std::string_view kValueChars = ".1234567890*";

class LineEditTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetProgramState();
    platform::ResetHeadless();
  }
};

void QueueAll(const std::vector<int>& keys) {
  for (int key : keys) platform::QueueKeys({key});
}

std::vector<int> Typed(const std::string& text, std::vector<int> then) {
  std::vector<int> keys(text.begin(), text.end());
  keys.insert(keys.end(), then.begin(), then.end());
  return keys;
}

TEST_F(LineEditTest, EditsAsTheKeyTableSays) {
  struct Case {
    const char* name;
    std::string text;
    int maxLength;
    int windowWidth;
    std::string_view allowed;
    std::string_view exitKeys;
    std::vector<int> keys;
    std::string expected;
    int cursorColumn;
    bool changed;
    int exitKey;
    int clicks;
    const char* shown;  // the window afterwards, when it matters
  };
  const std::string thirty = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123";
  const Case cases[] = {
      {"first key replaces a pre-filled text",
       "NONE",
       30,
       26,
       "",
       kEnterEscKeys,
       {'K', kEnter},
       "K",
       41,
       true,
       kEnter,
       0,
       "K                         "},
      {"End first keeps the text for editing",
       "NONE",
       30,
       26,
       "",
       kEnterEscKeys,
       {kEnd, 'K', kEnter},
       "NONEK",
       45,
       true,
       kEnter,
       0,
       nullptr},
      {"Left first inserts before the last letter",
       "NONE",
       30,
       26,
       "",
       kEnterEscKeys,
       {kLeft, 'K', kEnter},
       "NONKE",
       44,
       true,
       kEnter,
       0,
       nullptr},
      {"thirty characters scroll a 26-cell window", "", 30, 26, "", kEnterEscKeys,
       Typed(thirty, {kEnter}), thirty, 65, true, kEnter, 0, "EFGHIJKLMNOPQRSTUVWXYZ0123"},
      {"Home scrolls back to the start", "", 30, 26, "", kEnterEscKeys,
       Typed(thirty, {kHome, kEnter}), thirty, 40, true, kEnter, 0, "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
      {"Backspace in a scrolled window scrolls it back by one", "", 30, 26, "", kEnterEscKeys,
       Typed(thirty, {kBackspace, kEnter}), "ABCDEFGHIJKLMNOPQRSTUVWXYZ013", 65, true, kEnter, 0,
       "DEFGHIJKLMNOPQRSTUVWXYZ013"},
      {"a pre-filled long text starts scrolled to its end",
       thirty,
       30,
       26,
       "",
       kEnterEscKeys,
       {kEnter},
       thirty,
       65,
       false,
       kEnter,
       0,
       "EFGHIJKLMNOPQRSTUVWXYZ0123"},
      {"insert into a full text without trailing blank clicks",
       "ABCD",
       4,
       4,
       "",
       kEnterEscKeys,
       {kHome, 'X', kEnter},
       "ABCD",
       40,
       false,
       kEnter,
       1,
       "ABCD"},
      {"insert into a full text drops its trailing blank",
       "ABC ",
       4,
       4,
       "",
       kEnterEscKeys,
       {kHome, 'X', kEnter},
       "XABC",
       41,
       true,
       kEnter,
       0,
       "XABC"},
      {"value field refuses a letter and a minus",
       "",
       8,
       8,
       kValueChars,
       kUpDownEnterEscKeys,
       {'1', 'A', '-', '2', kEnter},
       "12",
       42,
       true,
       kEnter,
       2,
       "12      "},
      {"a refused character keeps the pre-filled text replaceable",
       "48.21",
       8,
       8,
       kValueChars,
       kUpDownEnterEscKeys,
       {'x', '5', kEnter},
       "5",
       41,
       true,
       kEnter,
       1,
       nullptr},
      {"allowed letters pass in either case",
       "",
       4,
       4,
       "AB",
       kEnterEscKeys,
       {'a', 'B', 'c', kEnter},
       "aB",
       42,
       true,
       kEnter,
       1,
       nullptr},
      {"a text longer than the limit is cut, which is no change",
       "ABCDEFGH",
       4,
       4,
       "",
       kEnterEscKeys,
       {kEnter},
       "ABCD",
       43,
       false,
       kEnter,
       0,
       "ABCD"},
      {"Esc returns what was typed and changed",
       "AB",
       8,
       8,
       "",
       kEnterEscKeys,
       {kEnd, 'C', kEsc},
       "ABC",
       43,
       true,
       kEsc,
       0,
       nullptr},
      {"Esc after typing nothing is no change",
       "AB",
       8,
       8,
       "",
       kEnterEscKeys,
       {kEsc},
       "AB",
       42,
       false,
       kEsc,
       0,
       nullptr},
      {"H is typed although Up is an exit key",
       "",
       8,
       8,
       "",
       kUpDownEnterEscKeys,
       {'H', 'P', kUp},
       "HP",
       42,
       true,
       kUp,
       0,
       nullptr},
      {"Down ends a value field",
       "1",
       8,
       8,
       kValueChars,
       kUpDownEnterEscKeys,
       {kDown},
       "1",
       41,
       false,
       kDown,
       0,
       nullptr},
      {"Up is refused where it is no exit key",
       "AB",
       8,
       8,
       "",
       kEnterEscKeys,
       {kUp, kEnter},
       "AB",
       42,
       false,
       kEnter,
       1,
       nullptr},
      {"Left and Backspace at the start click",
       "AB",
       8,
       8,
       "",
       kEnterEscKeys,
       {kHome, kLeft, kBackspace, kEnter},
       "AB",
       40,
       false,
       kEnter,
       2,
       nullptr},
      {"Right at the end clicks",
       "AB",
       8,
       8,
       "",
       kEnterEscKeys,
       {kRight, kEnter},
       "AB",
       42,
       false,
       kEnter,
       1,
       nullptr},
      {"Right stops at the last position of a full field",
       "ABCD",
       4,
       4,
       "",
       kEnterEscKeys,
       {kRight, kEnter},
       "ABCD",
       43,
       false,
       kEnter,
       1,
       nullptr},
      {"Backspace removes the character before the cursor",
       "ABC",
       8,
       8,
       "",
       kEnterEscKeys,
       {kLeft, kBackspace, kEnter},
       "AC",
       41,
       true,
       kEnter,
       0,
       "AC      "},
      {"Del removes the character under the cursor",
       "ABC",
       8,
       8,
       "",
       kEnterEscKeys,
       {kHome, kDel, kEnter},
       "BC",
       40,
       true,
       kEnter,
       0,
       nullptr},
      {"Del past the end does nothing and does not click",
       "ABC",
       8,
       8,
       "",
       kEnterEscKeys,
       {kDel, kEnter},
       "ABC",
       43,
       false,
       kEnter,
       0,
       nullptr},
      {"Ctrl-Y empties the field",
       "ABC",
       8,
       8,
       "",
       kEnterEscKeys,
       {kCtrlY, 'Z', kEnter},
       "Z",
       41,
       true,
       kEnter,
       0,
       "Z       "},
      {"Tab moves five but not past the end",
       "ABCDEFGH",
       10,
       10,
       "",
       kEnterEscKeys,
       {kHome, kTab, 'x', kTab, 'y', kEnter},
       "ABCDExFGHy",
       49,
       true,
       kEnter,
       0,
       nullptr},
      {"Tab at the end and Shift-Tab at the start neither move nor click",
       "AB",
       8,
       8,
       "",
       kEnterEscKeys,
       {kTab, kHome, kShiftTab, kEnter},
       "AB",
       40,
       false,
       kEnter,
       0,
       nullptr},
      {"Shift-Tab moves back five but not below 1",
       "ABCDEFGH",
       10,
       10,
       "",
       kEnterEscKeys,
       {kShiftTab, 'x', kShiftTab, 'y', kEnter},
       "yABCxDEFGH",
       41,
       true,
       kEnter,
       0,
       nullptr},
      {"a function key and PgUp click",
       "A",
       8,
       8,
       "",
       kEnterEscKeys,
       {kF1, kPgUp, kEnter},
       "A",
       41,
       false,
       kEnter,
       2,
       nullptr},
      {"a typed blank is kept",
       "",
       8,
       8,
       "",
       kEnterEscKeys,
       {'A', ' ', 'B', kEnter},
       "A B",
       43,
       true,
       kEnter,
       0,
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    QueueAll(c.keys);
    std::string text = c.text;
    LineEditResult result = LineEdit({.row = kRow,
                                      .column = kColumn,
                                      .maxLength = c.maxLength,
                                      .windowWidth = c.windowWidth,
                                      .allowedChars = c.allowed,
                                      .exitKeys = c.exitKeys},
                                     text);
    EXPECT_EQ(text, c.expected);
    EXPECT_EQ(result.changed, c.changed);
    EXPECT_EQ(result.exitKey, c.exitKey);
    EXPECT_EQ(platform::ClickCount(), c.clicks);
    EXPECT_EQ(platform::Cursor().column, c.cursorColumn);
    EXPECT_EQ(platform::Cursor().row, 44) << "the cursor is hidden at the end";
    if (c.shown != nullptr) {
      EXPECT_EQ(platform::TextAt(kRow, kColumn, c.windowWidth), c.shown);
    }
    EXPECT_EQ(platform::QueuedKeyCount(), 0);
  }
}

TEST_F(LineEditTest, OverwriteModeReplacesAndStaysForLaterFields) {
  std::string first = "ABC";
  platform::QueueKeys({kIns, kHome, 'X', kEnter});
  LineEdit({kRow, kColumn, 8, 8}, first);
  EXPECT_EQ(first, "XBC");
  EXPECT_TRUE(overwriteMode);

  // At the last position of a full field overwrite keeps replacing the last character.
  std::string second = "ABC";
  platform::QueueKeys({kEnd, 'X', 'Y', kEnter});
  LineEdit({kRow, kColumn, 3, 3}, second);
  EXPECT_EQ(second, "ABY");
  EXPECT_EQ(platform::ClickCount(), 0);

  platform::QueueKeys({kIns, kEnter});
  LineEdit({kRow, kColumn, 3, 3}, second);
  EXPECT_FALSE(overwriteMode);
}

TEST_F(LineEditTest, CursorShapeFollowsModeAndAdapter) {
  struct Case {
    int videoMode;
    bool overwrite;
    int startLine;
    int endLine;
  };
  const Case cases[] = {{3, false, 6, 7}, {3, true, 0, 7}, {7, false, 12, 13}, {7, true, 0, 13}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.videoMode << " overwrite " << c.overwrite);
    SetUp();
    platform::SetStartVideoMode(c.videoMode);
    DetectDisplay();
    overwriteMode = c.overwrite;
    std::string text = "AB";
    platform::QueueKeys({kEnter});
    LineEdit({kRow, kColumn, 8, 8}, text);
    EXPECT_EQ(platform::Cursor().startLine, c.startLine);
    EXPECT_EQ(platform::Cursor().endLine, c.endLine);
  }
}

TEST_F(LineEditTest, WindowIsWrittenOnlyWhenItsContentsChange) {
  std::string text = "ABC";
  // The first draw, then only the typed X and the Backspace change the window: cursor moves,
  // refused keys and the ending key write nothing.
  platform::QueueKeys({kLeft, kHome, kEnd, kUp, 'X', kRight, kBackspace, kEnter});
  EXPECT_FALSE(LineEdit({kRow, kColumn, 8, 8}, text).changed);
  EXPECT_EQ(text, "ABC");
  EXPECT_EQ(platform::CellWriteCount(), 3 * 8);
  for (int column = kColumn; column < kColumn + 8; ++column)
    EXPECT_EQ(platform::AttributeAt(kRow, column), kInverseAttribute);
}

}  // namespace
