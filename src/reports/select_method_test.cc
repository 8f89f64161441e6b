// SPDX-License-Identifier: MIT
#include "reports/select_method.h"

#include <gtest/gtest.h>

#include <string>

#include "model/sample_file.h"
#include "platform/headless/headless.h"
#include "platform/keys.h"
#include "reports/chosen_method.h"
#include "screen/console.h"
#include "screen/shell_state.h"
#include "shell/program_state.h"
#include "testing/menu_test_support.h"

namespace {

class SelectMethodTest : public MenuFileTest {
 protected:
  // Opens a file of the structure and moves to "EXPORT TO ASCII (ONE METHOD)".
  void Open(int structure) {
    WriteFile("k.dat", std::to_string(structure) + "\r\n");
    RunMenu(Script().Keys({kEnter}).Type("K.DAT").Keys({kEnter, kUp, kUp}));
    ASSERT_TRUE(sampleFile.fileOpen);
  }
};

TEST_F(SelectMethodTest, ShowsTheMethodsOfTheOpenStructure) {
  struct Case {
    int structure;
    const char* firstLine;
  };
  const Case cases[] = {{1, "1..Fe2+   2..15-NK   3..15-K"}, {2, "1..STD    2..15-NK   3..15-K"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.structure);
    StartAfresh();
    Open(c.structure);
    RunMenu(Script().Keys({kEnter}));
    ExpectBox(36, 34,
              {
                  "╔════════════════════════════════╗",
                  "║                                ║",
                  "║   SELECT METHOD                ║",
                  std::string("║ ") + c.firstLine + "   ║",
                  "║ 4..13-CNK 5..AV(2-4)           ║",
                  "║                                ║",
                  "║                                ║",
                  "╚════════════════════════════════╝",
              });
    EXPECT_EQ(Text(23, 18, 39), "  SELECT 1,2,3,4 OR 5 : ESC TO ABORT   ");
    EXPECT_EQ(platform::AttributeAt(10, 38), kBrightAttribute);
    EXPECT_EQ(platform::BeepCount(), 0);
  }
}

TEST_F(SelectMethodTest, OnlyOneToFiveChooseAMethod) {
  struct Case {
    int key;
    bool chosen;
  };
  const Case cases[] = {{'1', true},  {'5', true},  {'0', false},    {'6', false},  {'7', false},
                        {'A', false}, {kF1, false}, {kEnter, false}, {kDown, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    ResetProgramState();
    platform::ResetHeadless();
    chosenMethod = 3;
    platform::QueueKeys({c.key});
    try {
      SelectMethod();
    } catch (const platform::InputEnded&) {
    }
    EXPECT_EQ(chosenMethod, c.chosen ? c.key - '0' : 3);
    EXPECT_EQ(platform::BeepCount(), c.chosen ? 0 : 1);
    EXPECT_EQ(platform::TextAt(14, 46, 9) == "TRY AGAIN", !c.chosen);
    EXPECT_EQ(currentAttribute, kBrightAttribute);
  }
}

TEST_F(SelectMethodTest, EscAfterARefusedKeyCancels) {
  chosenMethod = 2;
  platform::QueueKeys({'7', kEsc});
  SelectMethod();
  EXPECT_EQ(shell.exitKey, kEsc);
  EXPECT_EQ(chosenMethod, 2);
  EXPECT_EQ(platform::TextAt(14, 46, 9), "TRY AGAIN");
  EXPECT_EQ(platform::BeepCount(), 1);
}

TEST_F(SelectMethodTest, EntryNineChoosesTheMethodAndReturnsToTheMenu) {
  Open(2);
  RunMenu(Script().Keys({kEnter, '9', '4', kEsc}));  // Esc leaves the export's name entry
  EXPECT_EQ(chosenMethod, 4);
  EXPECT_EQ(platform::TextAt(23, 20, 31), "MAKE SELECTION AND PRESS RETURN");
  EXPECT_EQ(shell.exitKey, 0);
}

}  // namespace
