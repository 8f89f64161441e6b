// SPDX-License-Identifier: MIT
#include "reports/table_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/sample_file.h"
#include "platform/headless/headless.h"
#include "platform/keys.h"
#include "reports/formula_table.h"
#include "screen/console.h"
#include "screen/printer_trap.h"
#include "testing/fake_lp.h"
#include "testing/menu_test_support.h"
#include "testing/sample_fixture.h"

namespace {

const std::vector<std::string> kValuesA = {"45", "1.5", "10",  "*", "15", "0.2",  "12",
                                           "11", "2",   "0.5", "0", "0",  "97.20"};

// Three samples of Structure A that differ in their analyses.
Samples ThreeSamples() {
  Samples samples;
  for (const char* name : {"ONE", "TWO", "THREE"}) {
    std::vector<std::string> sample = {name};
    sample.insert(sample.end(), kValuesA.begin(), kValuesA.end());
    samples.push_back(sample);
  }
  samples[1][1] = "47.5";
  samples[2][7] = "9.25";
  return samples;
}

constexpr int kLinesPerTable = kTableLineCount;

// The first `lines` lines of a text job.
std::string FirstLines(const std::string& job, int lines) {
  std::size_t end = 0;
  for (int i = 0; i < lines; ++i) end = job.find("\r\n", end) + 2;
  return job.substr(0, end);
}

class TableCommandTest : public MenuFileTest {
 protected:
  void SetUp() override {
    MenuFileTest::SetUp();
    LoadSamples(1, ThreeSamples());
    for (int s = 1; s <= 3; ++s) expected_.push_back(FormulaTablesText(s, s));
  }

  // Keys that choose menu entry `entry` from entry 1.
  static Script Entry(int entry) {
    Script script;
    for (int i = 1; i < entry; ++i) script.Keys({kDown});
    return script.Keys({kEnter});
  }

  // The menu drawn afresh with entry 1 highlighted, then the keys.
  void RunFromTitle(const Script& script) {
    shell.menuSelection = 1;
    DrawBackground();
    DrawTitleScreen();
    RunMenu(script);
  }

  // Rows 1 to 23 as the menu saves them.
  static std::string MenuScreen() {
    std::string cells;
    for (int row = 1; row <= 23; ++row) {
      cells += platform::TextAt(row, 1, 79);
      for (int column = 1; column <= 79; ++column)
        cells += static_cast<char>(platform::AttributeAt(row, column));
    }
    return cells;
  }

  std::string AllTables() const { return expected_[0] + expected_[1] + expected_[2]; }

  std::vector<std::string> expected_;  // the table text of samples 1..3 alone
};

TEST_F(TableCommandTest, OneSampleIsOneJobOfItsTable) {
  RunFromTitle(Entry(6).Type("two").Keys({kEnter}));
  ASSERT_EQ(platform::PrintedJobs().size(), 1u);
  const platform::PrintedJob& job = platform::PrintedJobs()[0];
  EXPECT_EQ(job.kind, platform::JobKind::kText);
  EXPECT_EQ(job.bytes, expected_[1]);
  EXPECT_EQ(job.pageEnds, 1);
  EXPECT_TRUE(job.ended);
}

TEST_F(TableCommandTest, AllSamplesIsOneJobOfEveryTableInFileOrder) {
  RunFromTitle(Entry(7));
  ASSERT_EQ(platform::PrintedJobs().size(), 1u);
  EXPECT_EQ(platform::PrintedJobs()[0].bytes, AllTables());
  EXPECT_EQ(platform::PrintedJobs()[0].pageEnds, 3);
  EXPECT_TRUE(platform::PrintedJobs()[0].ended);
}

TEST_F(TableCommandTest, NothingToPrintMakesNoJob) {
  RunFromTitle(Entry(6).Keys({kEsc}));
  EXPECT_TRUE(platform::PrintedJobs().empty());
  sampleFile.sampleCount = 0;
  RunFromTitle(Entry(7));
  EXPECT_TRUE(platform::PrintedJobs().empty());
}

TEST_F(TableCommandTest, PleaseWaitBoxStaysWhileTablesPrint) {
  TableAllSamples();
  EXPECT_EQ(Text(12, 24, 38), "╔════════════════════════════════════╗");
  EXPECT_EQ(Text(13, 24, 38), "║      PRINTING : PLEASE WAIT        ║");
  EXPECT_EQ(Text(14, 24, 38), "╚════════════════════════════════════╝");
  EXPECT_EQ(platform::AttributeAt(13, 30), kInverseAttribute);
  EXPECT_EQ(currentAttribute, kNormalAttribute);
}

// A printer failure at every kind of line (first, inside a table, between two tables, last):
// R gives the job of an undisturbed run; A or Esc brings the menu back with the lines before.
TEST_F(TableCommandTest, FailedLineOfAllSamplesIsRetriedOrAbandoned) {
  const int total = 3 * kLinesPerTable;
  for (int line : {1, 40, kLinesPerTable + 1, total}) {
    SCOPED_TRACE(line);
    platform::ResetHeadless();
    platform::FailPrinterLine(line);
    RunFromTitle(Entry(7).Keys({'r'}));
    ASSERT_EQ(platform::PrintedJobs().size(), 1u);
    EXPECT_EQ(platform::PrintedJobs()[0].bytes, AllTables());
    EXPECT_TRUE(platform::PrintedJobs()[0].ended);

    for (int key : {int{'A'}, kEsc}) {
      SCOPED_TRACE(key);
      platform::ResetHeadless();
      shell.menuSelection = 1;
      DrawBackground();
      DrawTitleScreen();
      RunMenu(Script().Keys({kDown, kDown, kDown, kDown, kDown, kDown}));  // entry 7 lit
      std::string before = MenuScreen();
      platform::FailPrinterLine(line);
      RunMenu(Script().Keys({kEnter, key}));
      ASSERT_EQ(platform::BeepCount(), 1);
      if (line > 1) {
        ASSERT_EQ(platform::PrintedJobs().size(), 1u);
        EXPECT_EQ(platform::PrintedJobs()[0].bytes, FirstLines(AllTables(), line - 1));
        EXPECT_FALSE(platform::PrintedJobs()[0].ended);
      } else {
        EXPECT_TRUE(platform::PrintedJobs().empty());
      }
      EXPECT_EQ(MenuScreen(), before);  // the menu's screen is back
      EXPECT_FALSE(PrinterErrorTrapArmed());
    }
  }
}

TEST_F(TableCommandTest, FolderJobFileAfterRetryEqualsAnUndisturbedRun) {
  platform::SetPrinterDestination(".");
  RunFromTitle(Entry(7));
  ASSERT_EQ(ReadFile("PRN00001.TXT"), AllTables());
  platform::FailWritesAfter(1000, ENOSPC, 1);  // in the middle of a line of the first table
  RunFromTitle(Entry(7).Keys({'R'}));
  EXPECT_EQ(platform::BeepCount(), 1);
  EXPECT_EQ(ReadFile("PRN00002.TXT"), AllTables());
}

TEST_F(TableCommandTest, FolderJobFileAfterAbortHoldsTheWholeLinesBefore) {
  platform::SetPrinterDestination(".");
  platform::FailWritesAfter(1000, ENOSPC, 1);
  RunFromTitle(Entry(7).Keys({'A'}));
  std::string kept = ReadFile("PRN00001.TXT");
  EXPECT_EQ(kept, AllTables().substr(0, AllTables().rfind("\r\n", 1000) + 2));
  // The next job gets a file of its own.
  RunFromTitle(Entry(6).Type("ONE").Keys({kEnter}));
  EXPECT_EQ(ReadFile("PRN00002.TXT"), expected_[0]);
}

TEST_F(TableCommandTest, FullDeviceShowsTheTrapUntilAborted) {
  platform::SetPrinterDestination("/dev/full");
  RunFromTitle(Entry(6).Type("ONE").Keys({kEnter, 'R', 'R', 'A'}));
  EXPECT_EQ(platform::BeepCount(), 3);
  EXPECT_EQ(platform::QueuedKeyCount(), 0);
  EXPECT_FALSE(PrinterErrorTrapArmed());
}

// The spooler refuses the finished job: R hands it over again, A hands over nothing.
TEST_F(TableCommandTest, SpoolerThatRefusesShowsTheTrapForTheHandOver) {
  FakeLp lp;
  platform::SetPrinterDestination("lp:Q");
  lp.EndRunWith(1, 1);
  RunFromTitle(Entry(6).Type("ONE").Keys({kEnter, 'R'}));
  EXPECT_EQ(platform::BeepCount(), 1);
  ASSERT_EQ(lp.Runs(), 2);
  EXPECT_EQ(lp.Input(2), lp.Input(1));
  EXPECT_EQ(lp.Input(2).substr(0, 13), "Sample   ONE\n");

  lp.EndRunWith(3, 1);
  RunFromTitle(Entry(7).Keys({'A'}));
  EXPECT_EQ(platform::BeepCount(), 2);
  EXPECT_EQ(lp.Runs(), 3);
  const std::string refused = lp.Input(3);
  EXPECT_EQ(std::count(refused.begin(), refused.end(), '\f'), 3);
  EXPECT_FALSE(PrinterErrorTrapArmed());
}

}  // namespace
