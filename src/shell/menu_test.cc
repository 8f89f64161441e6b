// SPDX-License-Identifier: MIT
#include "shell/menu.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/sample_file.h"
#include "platform/headless/headless.h"
#include "platform/headless/screen_dump.h"
#include "platform/keys.h"
#include "screen/console.h"
#include "screen/shell_state.h"
#include "shell/program_state.h"
#include "testing/fixture_file.h"

namespace {

class MenuTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetProgramState();
    platform::ResetHeadless();
  }

  // Runs the program with the keys, the menu's first dropped key included; the script must
  // end the program or run out of keys.
  static void RunWithKeys(std::initializer_list<int> keys) {
    platform::QueueKeys({platform::kNoKey});
    platform::QueueKeys(keys);
    try {
      RunProgram();
    } catch (const platform::InputEnded&) {
    }
  }

  static void DrawStartScreen() {
    InitMenu();
    DrawBackground();
    DrawTitleScreen();
  }

  static int HighlightedEntry() {
    int found = 0;
    for (int entry = 1; entry <= kMenuItemCount; ++entry) {
      uint8_t attribute = platform::AttributeAt(kMenuRowBase + entry, kMenuColumn);
      if (attribute == kInverseAttribute) {
        EXPECT_EQ(found, 0) << "two entries highlighted";
        found = entry;
      } else {
        EXPECT_EQ(attribute, kBrightAttribute) << "entry " << entry;
      }
    }
    return found;
  }
};

TEST_F(MenuTest, TitleScreenMatchesFixtureCellByCell) {
  RunWithKeys({});
  std::string screen = platform::ScreenDump();
  EXPECT_EQ(screen, Fixture("title_screen.cells", screen));
}

TEST_F(MenuTest, ArrowsMoveTheHighlightAndWrapAround) {
  struct Case {
    const char* what;
    std::vector<int> keys;
    int entry;
  };
  const Case cases[] = {
      {"start", {}, 1},
      {"down", {kDown}, 2},
      {"down down up", {kDown, kDown, kUp}, 2},
      {"up on entry 1 wraps to 10", {kUp}, 10},
      {"down on entry 10 wraps to 1", {kUp, kDown}, 1},
      {"nine downs", {kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown}, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    platform::QueueKeys({platform::kNoKey});
    for (int key : c.keys) platform::QueueKeys({key});
    try {
      RunProgram();
    } catch (const platform::InputEnded&) {
    }
    EXPECT_EQ(HighlightedEntry(), c.entry);
    EXPECT_EQ(shell.menuSelection, c.entry);
  }
}

TEST_F(MenuTest, OtherKeysChangeNothing) {
  RunWithKeys({kDown});
  std::string before = platform::ScreenDump();
  SetUp();
  RunWithKeys({kDown, kEsc, 'A', 'z', '5', ' ', kF1, kLeft, kRight, kHome, kPgDn, kDel, kTab,
               kUnusableKey});
  EXPECT_EQ(platform::ScreenDump(), before);
  EXPECT_EQ(platform::BeepCount(), 0);
}

TEST_F(MenuTest, ScreenAfterACommandEqualsTheScreenBefore) {
  RunWithKeys({kDown, kDown, kDown});
  std::string before = platform::ScreenDump();
  for (int entry = 1; entry <= 9; ++entry) {
    SCOPED_TRACE(entry);
    SetUp();
    platform::QueueKeys({platform::kNoKey});
    for (int i = 1; i < entry; ++i) platform::QueueKeys({kDown});
    platform::QueueKeys({kEnter, kEsc});  // every command cancelled at its first question
    for (int i = entry; i < 4; ++i) platform::QueueKeys({kDown});
    for (int i = entry; i > 4; --i) platform::QueueKeys({kUp});
    try {
      RunProgram();
    } catch (const platform::InputEnded&) {
    }
    EXPECT_EQ(platform::ScreenDump(), before);
    EXPECT_EQ(shell.exitKey, 0);
  }
}

TEST_F(MenuTest, StatusLineShowsTheNewCountWithoutDigitsOfTheOld) {
  DrawStartScreen();
  sampleFile.fileName = "B:\\KALDDAT.DAT";
  sampleFile.sampleCount = 120;
  RefreshStatusLine();
  EXPECT_EQ(platform::TextAt(22, 10, 14), "B:\\KALDDAT.DAT");
  EXPECT_EQ(platform::TextAt(22, 62, 11), " 120       ");
  sampleFile.fileName = "X";
  sampleFile.sampleCount = 5;
  RefreshStatusLine();
  EXPECT_EQ(platform::TextAt(22, 9, 45), " X" + std::string(42, ' ') + "\xBA");
  EXPECT_EQ(platform::TextAt(22, 62, 12), " 5         \xBA");
  EXPECT_EQ(platform::AttributeAt(22, 62), kInverseAttribute);
  EXPECT_EQ(currentAttribute, kNormalAttribute);
}

TEST_F(MenuTest, ExitEntryClearsTheScreenAndSaysGoodbye) {
  RunWithKeys({kUp, kEnter});
  EXPECT_EQ(platform::TextAt(1, 1, 16), "END OF KALDORIX ");
  for (int row = 2; row <= 25; ++row) EXPECT_EQ(platform::TextAt(row, 1, 80), std::string(80, ' '));
  EXPECT_EQ(platform::AttributeAt(1, 1), kNormalAttribute);
  EXPECT_EQ(platform::ScreenMode(), 0);
  EXPECT_EQ(platform::QueuedKeyCount(), 0);
}

TEST_F(MenuTest, DisplayWithoutGraphicsEndsWithTheCriticalError) {
  for (int mode : {1, 2}) {
    SCOPED_TRACE(mode);
    SetUp();
    platform::RefuseScreenMode(mode);
    platform::QueueKeys({platform::kNoKey, kEnter});
    EXPECT_FALSE(RunProgram());
    EXPECT_EQ(platform::TextAt(14, 10, 52), "CRITICAL ERROR: GRAPHICS CARD MUST BE CGA COMPATIBLE");
    EXPECT_EQ(platform::TextAt(2, 30, 46), std::string(46, ' '));  // no title drawn
    EXPECT_EQ(platform::BeepCount(), 1);
    EXPECT_EQ(platform::ScreenMode(), 0);
  }
}

}  // namespace
