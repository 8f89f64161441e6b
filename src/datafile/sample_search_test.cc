// SPDX-License-Identifier: MIT
#include "datafile/sample_search.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/sample_file.h"
#include "platform/codepage/cp437.h"
#include "platform/headless/headless.h"
#include "platform/keys.h"
#include "screen/shell_state.h"
#include "shell/program_state.h"

namespace {

class SampleSearchTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetProgramState();
    platform::ResetHeadless();
    const char* const names[] = {"", "KA-1", "ka-2", "X", "x", "STALE"};
    for (int i = 1; i <= 5; ++i) sampleFile.records[i].name = names[i];
    sampleFile.sampleCount = 4;  // record 5 is left over from an earlier file
    sampleFile.fileOpen = true;
  }
};

TEST_F(SampleSearchTest, FindsTheLastSampleOfTheNameInAnyCase) {
  struct Case {
    const char* name;
    bool found;
    int sample;  // currentSample afterwards
  };
  const Case cases[] = {
      {"ka-1", true, 1}, {"KA-2", true, 2},   {"x", true, 4},
      {"KA-", false, 3}, {"STALE", false, 3}, {"KA-1 ", false, 3},
  };
  const auto other = std::make_unique<SampleFile>(sampleFile);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    currentSample = 3;
    EXPECT_EQ(SampleNamed(*other, c.name), c.found ? c.sample : 0);
    EXPECT_EQ(currentSample, 3) << "a file of a command's own moves no current sample";
    EXPECT_EQ(FindSample(c.name), c.found);
    EXPECT_EQ(sampleFound, c.found);
    EXPECT_EQ(currentSample, c.sample);
  }
}

TEST_F(SampleSearchTest, AsksUntilASampleIsFound) {
  platform::QueueText("nope");
  platform::QueueKeys({kEnter});
  try {
    AskSampleNumber();
  } catch (const platform::InputEnded&) {
  }
  EXPECT_EQ(platform::Cp437ToUtf8(platform::TextAt(7, 36, 34)),
            "╔════════════════════════════════╗");
  EXPECT_EQ(platform::TextAt(9, 40, 19), "ENTER SAMPLE NUMBER");
  EXPECT_EQ(platform::TextAt(23, 15, 38), "     ENTER SAMPLE : ESC TO ABORT      ");
  EXPECT_EQ(platform::TextAt(14, 46, 16), "SAMPLE NOT FOUND");
  EXPECT_EQ(platform::BeepCount(), 1);
  EXPECT_EQ(platform::TextAt(12, 40, 12), "nope        ") << "kept for correction";

  // Editing the kept text: Ctrl-Y, then a name with a refused double quote.
  platform::QueueKeys({kCtrlY});
  platform::QueueText("k\"a-2");
  platform::QueueKeys({kEnter});
  AskSampleNumber();
  EXPECT_EQ(shell.exitKey, kEnter);
  EXPECT_EQ(currentSample, 2);
  EXPECT_EQ(platform::ClickCount(), 1);

  // The next use starts with the last text; Esc cancels.
  platform::QueueKeys({kEsc});
  AskSampleNumber();
  EXPECT_EQ(shell.exitKey, kEsc);
  EXPECT_EQ(lookupText, "ka-2");
  EXPECT_EQ(platform::TextAt(12, 40, 12), "ka-2        ");
}

}  // namespace
