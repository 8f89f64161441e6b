#include "shell/menu.h"

#include <gtest/gtest.h>

#include "platform/headless/headless.h"
#include "platform/keys.h"
#include "shell/key_codes.h"
#include "shell/shell_state.h"

namespace {

class MenuTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetProgramState();
    platform::ResetHeadless();
  }
};

TEST_F(MenuTest, ExitEntryEndsWithClosingLine) {
  platform::QueueKeys({platform::kNoKey, kUp, kEnter});  // the menu first drops a stray key
  EXPECT_TRUE(RunProgram());
  EXPECT_EQ(platform::TextAt(1, 1, 16), "END OF KALDORIX ");
}

}  // namespace
