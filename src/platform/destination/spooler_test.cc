#include "platform/destination/spooler.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "platform/destination/print_destination.h"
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

TEST_F(SpoolerTest, SpoolerThatDoesNotAnswerIsADeviceTimeOut) {
  printer_.name = "lp";
  printer_.timeLimitMs = 200;
  lp_.Hang();
  BeginJob(printer_, JobKind::kText);
  WriteLine(printer_, "x");
  try {
    EndJob(printer_);
    FAIL() << "the hand-over should time out";
  } catch (const IoError& e) {
    EXPECT_EQ(e.number, kDeviceTimeout);
  }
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
