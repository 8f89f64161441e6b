// SPDX-License-Identifier: MIT
#include "platform/destination/spooler.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "platform/destination/print_destination.h"
#include "platform/destination/screen_dump_page.h"
#include "platform/errors.h"
#include "testing/fake_lp.h"

namespace platform::destination {
namespace {

class SpoolerTest : public testing::Test {
 protected:
  void TearDown() override { AbandonJob(printer_); }

  void Print(JobKind kind, std::initializer_list<const char*> lines) {
    BeginJob(printer_, kind);
    for (const char* line : lines) WriteLine(printer_, line);
    EndJob(printer_);
  }

  FakeLp lp_;
  PrintDestination printer_;
};

TEST_F(SpoolerTest, QueueNamesOfTheDestination) {
  struct Case {
    const char* destination;
    bool spooler;
    const char* queue;
  };
  const Case cases[] = {
      {"lp", true, ""},
      {"lp:", true, ""},
      {"lp:PDF", true, "PDF"},
      {"lp:-o x", true, "-o x"},
      {"lpt1", false, ""},
      {"./lp", false, ""},
      {"/dev/usb/lp0", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.destination);
    std::string queue = "unchanged";
    EXPECT_EQ(SpoolerQueue(c.destination, queue), c.spooler);
    if (c.spooler) {
      EXPECT_EQ(queue, c.queue);
    }
  }
}

// The spooler's page is not 66 lines: a form feed takes the place of a page's trailing empty
// lines, and the text is UTF-8.
TEST_F(SpoolerTest, TextJobIsUtf8WithAFormFeedAfterEachPage) {
  printer_.name = "lp:PDF";
  BeginJob(printer_, JobKind::kText);
  for (const char* line : {"Sample   \xC9\xCD", "", "x", "", ""}) WriteLine(printer_, line);
  EndPage(printer_);
  for (const char* line : {"Sample   B", "", ""}) WriteLine(printer_, line);
  EndPage(printer_);
  EXPECT_EQ(lp_.Runs(), 0);  // nothing goes before the job is complete
  EndJob(printer_);
  ASSERT_EQ(lp_.Runs(), 1);
  EXPECT_EQ(lp_.Input(1), "Sample   ╔═\n\nx\n\fSample   B\n\f");
  EXPECT_EQ(lp_.Arguments(1), "-s\n-t\nKALDORIX\n-o\ndocument-format=text/plain\n-dPDF\n");
}

TEST_F(SpoolerTest, PostScriptJobKeepsItsBytesAndNamesItsFormat) {
  printer_.name = "lp";
  Print(JobKind::kPostScript, {"newpath", "showpage"});
  ASSERT_EQ(lp_.Runs(), 1);
  EXPECT_EQ(lp_.Input(1), "newpath\r\nshowpage\r\n");
  // No -d: the default queue.
  EXPECT_EQ(lp_.Arguments(1), "-s\n-t\nKALDORIX\n-o\ndocument-format=application/postscript\n");
}

// The screen dump goes to paper as a PostScript page of black dots on white, not as the PNG
// of lit pixels on black that a folder receives.
TEST_F(SpoolerTest, ScreenPictureIsHandedOverAsAPostScriptPage) {
  printer_.name = "lp";
  Bitmap picture;
  picture.Set(3, 5, 1);
  BeginJob(printer_, JobKind::kPicture);
  WritePicture(printer_, picture);
  EndJob(printer_);
  ASSERT_EQ(lp_.Runs(), 1);
  EXPECT_EQ(lp_.Input(1), ScreenDumpPage(picture));
  EXPECT_EQ(lp_.Arguments(1), "-s\n-t\nKALDORIX\n-o\ndocument-format=application/postscript\n");
}

TEST_F(SpoolerTest, QueueThatLooksLikeAnOptionStaysAQueueName) {
  printer_.name = "lp:-h evil";
  Print(JobKind::kText, {"x"});
  ASSERT_EQ(lp_.Runs(), 1);
  EXPECT_EQ(lp_.Arguments(1), "-s\n-t\nKALDORIX\n-o\ndocument-format=text/plain\n-d-h evil\n");
}

TEST_F(SpoolerTest, NothingPrintedOrAbandonedIsNeverHandedOver) {
  printer_.name = "lp";
  Print(JobKind::kText, {});
  BeginJob(printer_, JobKind::kText);
  WriteLine(printer_, "x");
  AbandonJob(printer_);
  EXPECT_EQ(lp_.Runs(), 0);
}

TEST_F(SpoolerTest, RefusedJobIsKeptAndHandedOverAgainWhenEndedAgain) {
  printer_.name = "lp:Q";
  lp_.EndWith(1);
  BeginJob(printer_, JobKind::kText);
  WriteLine(printer_, "x");
  try {
    EndJob(printer_);
    FAIL() << "the hand-over should fail";
  } catch (const IoError& e) {
    EXPECT_EQ(e.number, kDeviceError);
  }
  lp_.EndWith(0);
  EndJob(printer_);
  EndJob(printer_);  // already handed over: nothing more
  ASSERT_EQ(lp_.Runs(), 2);
  EXPECT_EQ(lp_.Input(2), "x\n");
}

// The number of the hand-over's failure, or 0 when it succeeds.
int EndJobFailure(PrintDestination& printer) {
  try {
    EndJob(printer);
    return 0;
  } catch (const IoError& e) {
    return e.number;
  }
}

// An lp that has not read the job in time, or has read it and never answers within the
// answer limit, is a device time-out; one that answers after the time limit, having read the
// whole job, has printed it: a retry would hand it over a second time.
TEST_F(SpoolerTest, LpThatHasReadTheJobIsWaitedForUpToTheAnswerLimit) {
  printer_.name = "lp";
  printer_.timeLimitMs = 200;
  printer_.answerLimitMs = 2000;
  lp_.AnswerAfter(0.6);
  BeginJob(printer_, JobKind::kText);
  WriteLine(printer_, "x");
  EXPECT_EQ(EndJobFailure(printer_), 0);
  EXPECT_EQ(lp_.Runs(), 1);
  EXPECT_TRUE(Notes(printer_).empty());

  FakeLp silent;
  silent.Hang();
  printer_.answerLimitMs = 300;
  BeginJob(printer_, JobKind::kText);
  WriteLine(printer_, "x");
  EXPECT_EQ(EndJobFailure(printer_), kDeviceTimeout);
  EXPECT_EQ(silent.Runs(), 1);

  FakeLp stuck;
  stuck.HangBeforeReading();
  printer_.answerLimitMs = 60000;  // not waited for: lp never read the job
  BeginJob(printer_, JobKind::kText);
  WriteLine(printer_, "x");
  EXPECT_EQ(EndJobFailure(printer_), kDeviceTimeout);
  EXPECT_EQ(Notes(printer_),
            (std::vector<std::string>{"printing to lp failed: lp read the job but gave no answer",
                                      "printing to lp failed: lp did not read the job in time"}));
}

// Why lp refused is its first line on standard error, noted for the end of the program once
// however often the retry fails the same way.
TEST_F(SpoolerTest, RefusalNotesTheFirstLineLpWrote) {
  printer_.name = "lp:Q";
  lp_.EndWith(1);
  lp_.Say("lp: The printer or class does not exist.\nsecond line\n");
  BeginJob(printer_, JobKind::kText);
  WriteLine(printer_, "x");
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      EndJob(printer_);
      FAIL() << "the hand-over should fail";
    } catch (const IoError& e) {
      EXPECT_EQ(e.number, kDeviceError);
      EXPECT_STREQ(e.what(), "lp: The printer or class does not exist.");
    }
  }
  EXPECT_EQ(Notes(printer_), std::vector<std::string>{"printing to lp:Q failed: lp: The printer "
                                                      "or class does not exist."});
}

TEST_F(SpoolerTest, MissingLpIsADeviceError) {
  const std::string path = getenv("PATH");
  setenv("PATH", "/nonexistent", 1);
  printer_.name = "lp";
  BeginJob(printer_, JobKind::kText);
  WriteLine(printer_, "x");
  try {
    EndJob(printer_);
    FAIL() << "the hand-over should fail";
  } catch (const IoError& e) {
    EXPECT_EQ(e.number, kDeviceError);
  }
  setenv("PATH", path.c_str(), 1);
}

}  // namespace
}  // namespace platform::destination
