// SPDX-License-Identifier: MIT
#include "screen/printer_trap.h"

#include <gtest/gtest.h>

#include "platform/codepage/cp437.h"
#include "platform/errors.h"
#include "platform/headless/headless.h"
#include "platform/keys.h"
#include "platform/printer.h"
#include "screen/console.h"
#include "screen/shell_state.h"

namespace {

constexpr const char* kErrorBox[] = {
    "╔════════════════════════════════════╗",
    "║ PRINTER ERROR : R..RETRY A..ABORT  ║",
    "╚════════════════════════════════════╝",
};
constexpr const char* kWaitMiddle = "║      PRINTING : PLEASE WAIT        ║";

class PrinterTrapTest : public testing::Test {
 protected:
  void SetUp() override {
    platform::ResetHeadless();
    ResetScreenState();
    DisarmPrinterErrorTrap();
    shell = ShellState{};
  }
  void TearDown() override { DisarmPrinterErrorTrap(); }

  static std::string Row(int row) { return platform::Cp437ToUtf8(platform::TextAt(row, 24, 38)); }

  // Prints lines 1..3 under the trap armed with the retry screen; false when the command was
  // abandoned.
  static bool PrintThreeLines(RetryScreen retryScreen = nullptr) {
    ArmPrinterErrorTrap(retryScreen);
    platform::BeginJob(platform::JobKind::kText);
    try {
      for (const char* line : {"one", "two", "three"}) PrintLine(line);
      FinishPrintJob();
    } catch (const CommandAbandoned&) {
      return false;
    }
    return true;
  }
};

TEST_F(PrinterTrapTest, RetryPrintsTheFailedLineOnceAndTheCommandGoesOn) {
  for (int key : {int{'R'}, int{'r'}}) {
    SCOPED_TRACE(key);
    platform::ResetHeadless();
    platform::FailPrinterLine(2, platform::kDeviceTimeout, 2);  // still off at the first retry
    platform::QueueKeys({key, key});
    ASSERT_TRUE(PrintThreeLines());
    ASSERT_EQ(platform::PrintedJobs().size(), 1u);
    EXPECT_EQ(platform::PrintedJobs()[0].bytes, "one\r\ntwo\r\nthree\r\n");
    EXPECT_TRUE(platform::PrintedJobs()[0].ended);
    EXPECT_EQ(platform::BeepCount(), 2);
    for (int row = 12; row <= 14; ++row) {
      EXPECT_EQ(Row(row), kErrorBox[row - 12]);
      EXPECT_EQ(platform::AttributeAt(row, 24), kInverseAttribute);
    }
    EXPECT_EQ(currentAttribute, kNormalAttribute);
    EXPECT_TRUE(PrinterErrorTrapArmed());
  }
}

TEST_F(PrinterTrapTest, RetryDrawsTheRetryScreenBeforeTheStep) {
  platform::FailPrinterLine(3);
  platform::QueueKeys({'R'});
  ASSERT_TRUE(PrintThreeLines(ShowPleaseWaitBox));
  EXPECT_EQ(Row(12), kErrorBox[0]);
  EXPECT_EQ(Row(13), kWaitMiddle);
  EXPECT_EQ(Row(14), kErrorBox[2]);
}

TEST_F(PrinterTrapTest, AnyOtherKeyAbandonsTheCommandAndKeepsTheLinesBefore) {
  for (int key : {int{'A'}, int{'a'}, kEsc, int{'X'}, kUp, kEnter}) {
    SCOPED_TRACE(key);
    platform::ResetHeadless();
    platform::FailPrinterLine(3);
    platform::QueueKeys({key});
    EXPECT_FALSE(PrintThreeLines());
    ASSERT_EQ(platform::PrintedJobs().size(), 1u);
    EXPECT_EQ(platform::PrintedJobs()[0].bytes, "one\r\ntwo\r\n");
    EXPECT_FALSE(platform::PrintedJobs()[0].ended);
    EXPECT_EQ(Row(13), kErrorBox[1]);
  }
}

TEST_F(PrinterTrapTest, FailureSwitchesAGraphicsScreenBackToText) {
  ASSERT_TRUE(platform::SetScreenMode(2));
  platform::FailPrinterLine(1);
  platform::QueueKeys({'R'});
  ASSERT_TRUE(PrintThreeLines());
  EXPECT_EQ(platform::ScreenMode(), 0);
}

TEST_F(PrinterTrapTest, UnarmedFailureGoesOnToTheCaller) {
  platform::FailPrinterLine(1, platform::kOutOfPaper);
  try {
    PrintLine("one");
    FAIL() << "the failure should reach the caller";
  } catch (const platform::IoError& e) {
    EXPECT_EQ(e.number, platform::kOutOfPaper);
  }
  EXPECT_EQ(platform::BeepCount(), 0);
  EXPECT_EQ(platform::TextAt(13, 24, 38), std::string(38, ' '));
}

TEST_F(PrinterTrapTest, DisarmingDropsTheUnfinishedJob) {
  ArmPrinterErrorTrap();
  platform::BeginJob(platform::JobKind::kText);
  PrintLine("one");
  DisarmPrinterErrorTrap();
  EXPECT_FALSE(PrinterErrorTrapArmed());
  PrintLine("two");  // a new job of its own
  ASSERT_EQ(platform::PrintedJobs().size(), 2u);
  EXPECT_FALSE(platform::PrintedJobs()[0].ended);
  EXPECT_EQ(platform::PrintedJobs()[1].bytes, "two\r\n");
}

}  // namespace
