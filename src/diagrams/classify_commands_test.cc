// SPDX-License-Identifier: MIT
#include "diagrams/classify_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "diagrams/diagram_drawing.h"
#include "model/sample_file.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "platform/keys.h"
#include "platform/text_screen.h"
#include "shell/batch_options.h"
#include "testing/batch_run.h"
#include "testing/menu_test_support.h"

namespace {

const std::string kExamples = std::string(KALDORIX_TEST_DATA) + "/../../examples/";

// AMPH-02 of the example file: its methods reach the Fe-Mg-Mn, Sodic-Calcic and Alkali
// diagrams.
constexpr const char* kSpreadSample = "AMPH-02";
const std::vector<int> kSpreadDiagrams = {1, 2, 5, 6};

class ClassifyCommandTest : public MenuFileTest {
 protected:
  void SetUp() override {
    MenuFileTest::SetUp();
    std::filesystem::copy_file(kExamples + "KALDA.DAT", "A.DAT");
  }

  // What kaldorix plot writes for the diagram and the choice, found before the menu runs.
  static std::string Plot(int diagram, const std::string& choice, const std::string& format) {
    std::string option = choice.size() == 1 ? "--method" : "--sample";
    Outcome outcome = RunBatch({"plot", "A.DAT", "--diagram", std::to_string(diagram), option,
                                choice, "--format", format});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    return outcome.out;
  }

  // The menu at its title screen with A.DAT open and entry 1 highlighted, then the keys.
  void RunEntry(int entry, const Script& keys) {
    RunEntryWith(entry, keys, [] {});
  }

  // The same, with `prepare` run on the fresh platform before the menu starts.
  template <typename Prepare>
  void RunEntryWith(int entry, const Script& keys, Prepare prepare) {
    ResetProgramState();
    platform::ResetHeadless();
    ASSERT_EQ(OpenBatchDataFile("A.DAT").message, "");
    prepare();
    InitMenu();
    DrawBackground();
    DrawTitleScreen();
    RefreshStatusLine();
    menuScreen_ = MenuRows();
    Script script;
    for (int i = 1; i < entry; ++i) script.Keys({kDown});
    script.Keys({kEnter});
    script.codes.insert(script.codes.end(), keys.codes.begin(), keys.codes.end());
    RunMenu(script);
  }

  // The menu is back: text mode, the screen as before the command, the keys all taken.
  void ExpectBackAtTheMenu() {
    EXPECT_EQ(platform::ScreenMode(), 0);
    EXPECT_EQ(platform::QueuedKeyCount(), 0);
    EXPECT_TRUE(MenuRows() == menuScreen_);
  }

  // Rows 1 to 23, which the menu saves around a command.
  static std::string MenuRows() {
    std::string rows;
    for (int row = 1; row <= 23; ++row) rows += platform::TextAt(row, 1, 80);
    return rows;
  }

  // The picture of E: the plotted diagram with its prompt line blanked.
  static platform::Bitmap DumpOf(const std::string& plotPng) {
    platform::Bitmap bitmap = platform::DecodePng(plotPng);
    for (int y = 8 * 22; y < 8 * 23; ++y)
      for (int x = 8 * 16; x < 8 * (16 + 46); ++x) bitmap.Set(x, y, 0);
    return bitmap;
  }

  std::string menuScreen_;
};

TEST_F(ClassifyCommandTest, OneSampleShowsTheGroupDiagramThenEachDiagramItsMethodsReach) {
  struct Case {
    const char* sample;
    std::vector<int> diagrams;  // the diagrams its five methods reach, in order
  };
  const Case cases[] = {
      {kSpreadSample, kSpreadDiagrams},
      {"HORN-05", {1, 3, 4}},  // both Calcic diagrams
      {"AMPH-17", {1, 2, 4, 5, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sample);
    std::vector<platform::Bitmap> expected;
    for (int diagram : c.diagrams) expected.push_back(DumpOf(Plot(diagram, c.sample, "png")));

    // E at every diagram prints the screen as it stands, prompt blanked.
    Script keys;
    keys.Type(c.sample).Keys({kEnter});
    for (std::size_t i = 0; i < c.diagrams.size(); ++i) keys.Keys({'E', kEnter, ' '});
    RunEntry(4, keys);
    const std::vector<platform::PrintedJob>& jobs = platform::PrintedJobs();
    ASSERT_EQ(jobs.size(), expected.size());
    for (std::size_t i = 0; i < jobs.size(); ++i) {
      SCOPED_TRACE(c.diagrams[i]);
      EXPECT_EQ(jobs[i].kind, platform::JobKind::kPicture);
      EXPECT_TRUE(jobs[i].ended);
      EXPECT_TRUE(platform::DecodePng(jobs[i].bytes) == expected[i]);
    }
    EXPECT_EQ(currentDiagram, c.diagrams.back());
    ExpectBackAtTheMenu();
  }
}

TEST_F(ClassifyCommandTest, PostScriptJobsEqualThePlotCommandsOfTheSameChoice) {
  struct Case {
    int entry;
    std::string choice;  // a sample's name, or the method's digit
    std::vector<int> diagrams;
  };
  const Case cases[] = {
      {4, kSpreadSample, kSpreadDiagrams},
      {5, "1", {1, 2, 3, 4, 5, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice);
    std::vector<std::string> expected;
    for (int diagram : c.diagrams) expected.push_back(Plot(diagram, c.choice, "ps"));
    Script keys;
    keys.Type(c.choice);
    if (c.entry == 4) keys.Keys({kEnter});
    for (std::size_t i = 0; i < c.diagrams.size(); ++i) keys.Keys({i % 2 ? 'l' : 'L', ' '});
    RunEntry(c.entry, keys);
    const std::vector<platform::PrintedJob>& jobs = platform::PrintedJobs();
    ASSERT_EQ(jobs.size(), expected.size());
    for (std::size_t i = 0; i < jobs.size(); ++i) {
      SCOPED_TRACE(c.diagrams[i]);
      EXPECT_EQ(jobs[i].kind, platform::JobKind::kPostScript);
      EXPECT_TRUE(jobs[i].ended);
      EXPECT_EQ(jobs[i].bytes, expected[i]);
    }
    ExpectBackAtTheMenu();
  }
}

TEST_F(ClassifyCommandTest, EscAtAnyWaitEndsTheCommandThereOtherKeysGoOn) {
  struct Case {
    const char* what;
    int entry;
    std::vector<int> keys;  // after the dialog's answer
    int lastDiagram;        // 0: none drawn
    std::size_t jobs;
  };
  const Case cases[] = {
      {"sample dialog", 4, {kEsc}, 0, 0},
      {"method dialog", 5, {kEsc}, 0, 0},
      {"first choice", 4, {kEnter, kEsc}, 1, 0},
      {"dump prompt", 4, {kEnter, 'e', kEsc}, 1, 0},
      {"after the dump", 4, {kEnter, 'E', 'x', kEsc}, 1, 1},
      {"continue prompt", 4, {kEnter, 'L', kEsc}, 1, 1},
      {"other keys skip printing", 4, {kEnter, kEnter, kDown, 'x', kEsc}, 6, 0},
      {"all samples, second diagram", 5, {'2', ' ', kEsc}, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Script keys;
    if (c.entry == 4 && c.keys.front() != kEsc) keys.Type(kSpreadSample);
    keys.codes.insert(keys.codes.end(), c.keys.begin(), c.keys.end());
    RunEntry(c.entry, keys);
    EXPECT_EQ(currentDiagram, c.lastDiagram);
    EXPECT_EQ(platform::PrintedJobs().size(), c.jobs);
    if (c.lastDiagram == 0) {
      EXPECT_EQ(platform::GraphicsPresentCount(), 0);
    }
    EXPECT_EQ(shell.exitKey, 0);
    ExpectBackAtTheMenu();
  }
}

TEST_F(ClassifyCommandTest, EachWaitShowsItsPromptOnRow23OfTheDiagram) {
  struct Case {
    std::vector<int> keys;  // after the sample's name; the keys then run out
    int column;
    const char* text;
  };
  const Case cases[] = {
      {{kEnter}, 17, "E...EPSON PRINTER L...POSTSCRIPT LASER PRINTER"},
      {{kEnter, 'E'}, 17, "     PRESS RETURN AND SHIFT-PRTSC             "},
      {{kEnter, 'E', kEnter}, 17, "                                              "},
      {{kEnter, 'l'}, 16, "           PRESS ANY KEY TO CONTINUE                   "},
      {{kEnter, 'L', ' '}, 17, "E...EPSON PRINTER L...POSTSCRIPT LASER PRINTER"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Script keys;
    keys.Type(kSpreadSample);
    keys.codes.insert(keys.codes.end(), c.keys.begin(), c.keys.end());
    RunEntry(4, keys);
    EXPECT_EQ(platform::ScreenMode(), 2);
    EXPECT_EQ(platform::TextAt(23, c.column, static_cast<int>(std::string(c.text).size())), c.text);
  }
}

TEST_F(ClassifyCommandTest, WithoutTheFontTheFirstCommandHoldsTheNoticeUntilAKey) {
  const std::string notice =
      "DIAGRAM TEXT NOT SHOWN: THE 8 X 8 FONT IS MISSING (INSTALL CONSOLE-DATA)";
  auto withoutFont = [] { platform::UseFontFolder("/nonexistent-font-folder"); };
  struct Case {
    int entry;
    const char* choice;
    std::vector<int> keys;  // after the choice; the keys then run out
  };
  const Case cases[] = {{4, kSpreadSample, {kEnter, kEsc}}, {5, "2", {' ', kEsc}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    Script keys;
    keys.Type(c.choice);
    keys.codes.insert(keys.codes.end(), c.keys.begin(), c.keys.end());
    RunEntryWith(c.entry, keys, withoutFont);
    EXPECT_EQ(platform::ScreenMode(), 0);
    EXPECT_EQ(platform::TextAt(23, 2, static_cast<int>(notice.size())), notice);
    EXPECT_EQ(platform::AttributeAt(23, 2), 0x70);
  }

  // The key after the notice goes to the wait; the same command again says nothing more
  // and goes straight back to the menu.
  Script keys;
  keys.Type(kSpreadSample).Keys({kEnter, kEsc, 'x', kEnter}).Type(kSpreadSample);
  keys.Keys({kEnter, kEsc});
  RunEntryWith(4, keys, withoutFont);
  ExpectBackAtTheMenu();
  EXPECT_EQ(platform::TextAt(23, 2, static_cast<int>(notice.size())),
            menuScreen_.substr(22 * 80 + 1, notice.size()));
}

TEST_F(ClassifyCommandTest, RetriedPostScriptLineGoesOnWithThePromptOnTheTextScreen) {
  const std::string expected = Plot(1, kSpreadSample, "ps");
  Script keys;
  keys.Type(kSpreadSample).Keys({kEnter, 'L', 'R'});
  RunEntryWith(4, keys, [] { platform::FailPrinterLine(60); });
  ASSERT_EQ(platform::PrintedJobs().size(), 1u);
  EXPECT_EQ(platform::PrintedJobs()[0].bytes, expected);
  EXPECT_EQ(platform::ScreenMode(), 0);
  EXPECT_EQ(platform::TextAt(23, 16, 55),
            "           PRESS ANY KEY TO CONTINUE                   ");
}

TEST_F(ClassifyCommandTest, RetriedScreenDumpPrintsThePictureOfTheDiagram) {
  const platform::Bitmap expected = DumpOf(Plot(1, kSpreadSample, "png"));
  std::filesystem::create_directory("PRINTS");
  Script keys;
  keys.Type(kSpreadSample).Keys({kEnter, 'E', kEnter, 'r', kEsc});
  RunEntryWith(4, keys, [] {
    platform::SetPrinterDestination("PRINTS");
    platform::FailWritesAfter(0, ENOSPC, 1);
  });
  EXPECT_TRUE(platform::DecodePng(ReadFile("PRINTS/PRN00001.PNG")) == expected);
  ExpectBackAtTheMenu();
}

}  // namespace
