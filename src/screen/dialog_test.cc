// SPDX-License-Identifier: MIT
#include "screen/dialog.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/errors.h"
#include "platform/headless/headless.h"
#include "platform/keys.h"
#include "screen/console.h"
#include "screen/shell_state.h"
#include "shell/program_state.h"

namespace {

class DialogTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetProgramState();
    platform::ResetHeadless();
    DrawDialogBox(kStandardBox);
  }

  // Row 14 of the standard box between its corners.
  static std::string BottomInside() { return platform::TextAt(14, 37, 32); }

  static std::string BottomWith(int column, const std::string& text) {
    std::string line(32, kDoubleHorizontal);
    return line.replace(static_cast<std::size_t>(column - 37), text.size(), text);
  }
};

TEST_F(DialogTest, FileFailureNumbersGiveTheirMessages) {
  struct Case {
    int number;
    int column;
    const char* message;
  };
  const Case cases[] = {
      {platform::kPathNotFound, 46, "PATH NOT FOUND"},
      {platform::kAccessError, 46, "PATH NOT FOUND"},
      {platform::kFormatError, 47, "FORMAT ERROR"},
      {platform::kDiskFull, 47, "DISK FULL"},
      {platform::kDeviceError, 48, "FILE ERROR"},
      {platform::kReadPastEnd, 48, "FILE ERROR"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    ShowBoxMessage(kStandardBox, 40, "AN EARLIER MESSAGE");
    int beeps = platform::BeepCount();
    ShowFileFailure(kStandardBox, c.number);
    EXPECT_EQ(BottomInside(), BottomWith(c.column, c.message));
    EXPECT_EQ(platform::BeepCount(), beeps + 1);
  }
}

TEST_F(DialogTest, ReplaceQuestionTakesYesNoAndEsc) {
  struct Case {
    int key;
    Answer answer;
    int exitKey;
  };
  const Case cases[] = {{'Y', Answer::kYes, 0},
                        {'y', Answer::kYes, 0},
                        {'N', Answer::kNo, 0},
                        {kEnter, Answer::kNo, 0},
                        {kEsc, Answer::kCancelled, kEsc}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    SetUp();
    platform::QueueKeys({c.key});
    EXPECT_EQ(AskReplaceFile(kStandardBox, 40, "OVERWRITE THIS FILE Y OR N"), c.answer);
    EXPECT_EQ(shell.exitKey, c.exitKey);
    EXPECT_EQ(platform::BeepCount(), 1);
    if (c.answer == Answer::kNo) {
      EXPECT_EQ(BottomInside(), BottomWith(37, ""));
      EXPECT_EQ(platform::TextAt(13, 40, 28), std::string(28, ' '));
    } else {
      EXPECT_EQ(BottomInside(), BottomWith(43, "FILE ALREADY EXISTS"));
      EXPECT_EQ(platform::TextAt(13, 40, 26), "OVERWRITE THIS FILE Y OR N");
    }
  }
}

TEST_F(DialogTest, OnlyRRetries) {
  for (int key : {'R', 'r'}) {
    platform::QueueKeys({key});
    EXPECT_TRUE(WaitForRetryAnswer());
  }
  for (int key : {int{'A'}, int{'a'}, kEsc, kEnter, int{' '}}) {
    platform::QueueKeys({key});
    EXPECT_FALSE(WaitForRetryAnswer());
  }
}

}  // namespace
