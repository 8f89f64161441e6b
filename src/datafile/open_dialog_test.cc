// SPDX-License-Identifier: MIT
#include "datafile/open_dialog.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "model/sample_file.h"
#include "platform/codepage/upper_case.h"
#include "platform/headless/headless.h"
#include "platform/keys.h"
#include "screen/console.h"
#include "screen/shell_state.h"
#include "testing/menu_test_support.h"

namespace {

// A data file of `count` Structure A samples named S1, S2, ...
std::string DataFile(int count) {
  std::string text = "1\r\n";
  for (int i = 1; i <= count; ++i) {
    text += "\"S" + std::to_string(i) + "\"\r\n";
    for (int v = 1; v <= 13; ++v) text += "\"1.00\"\r\n";
  }
  return text;
}

const std::string kOneSample =
    "1\r\n\"KA-1\"\r\n\"48.21\"\r\n\"1.52\"\r\n\"7.10\"\r\n\"*\"\r\n\"13.90\"\r\n\"0.31\"\r\n"
    "\"13.80\"\r\n\"11.60\"\r\n\"1.41\"\r\n\"0.52\"\r\n\"0.02\"\r\n\"0.10\"\r\n\"98.49\"\r\n";

class OpenDialogTest : public MenuFileTest {};

TEST_F(OpenDialogTest, EntryOneDrawsTheDialogWithTheNamePreFilled) {
  RunMenu(Script().Keys({kEnter}));
  ExpectBox(36, 34,
            {
                "╔════════════════════════════════╗",
                "║                                ║",
                "║   ENTER AMPHIBOLE FILENAME     ║",
                "║   E.G. B:\\KALDDAT.DAT          ║",
                "║                                ║",
                "║   NONE                         ║",
                "║                                ║",
                "╚════════════════════════════════╝",
            });
  EXPECT_EQ(Text(7, 35, 1), "░");  // the shadow, where it falls on the background
  EXPECT_EQ(Text(15, 52, 13), "░░░░░░░░░░░░ ");
  EXPECT_EQ(Text(23, 1, 80), std::string(11, ' ') + "ENTER KALDORIX DATA FILENAME : ESC TO ABORT" +
                                 std::string(26, ' '));
  EXPECT_EQ(platform::AttributeAt(7, 36), kBrightAttribute);
  EXPECT_EQ(platform::AttributeAt(12, 40), kInverseAttribute);
  EXPECT_EQ(platform::AttributeAt(12, 65), kInverseAttribute);
  EXPECT_EQ(platform::AttributeAt(12, 66), kBrightAttribute);
  EXPECT_EQ(platform::Cursor().row, 12);
  EXPECT_EQ(platform::Cursor().column, 44);
  EXPECT_EQ(platform::BeepCount(), 0);
}

TEST_F(OpenDialogTest, CommandNeedingAFileAsksForOneAndEscSkipsIt) {
  const int entries[] = {3, 4, 5, 6, 7, 8, 9};
  for (int entry : entries) {
    SCOPED_TRACE(entry);
    StartAfresh();
    Script toEntry;
    for (int i = 1; i < entry; ++i) toEntry.Keys({kDown});
    RunMenu(Script(toEntry).Keys({kEnter}));
    EXPECT_EQ(platform::BeepCount(), 1);
    EXPECT_EQ(Text(23, 11, 51), "PLEASE OPEN KALDORIX DATA FILE FIRST : ESC TO ABORT");
    EXPECT_EQ(Text(9, 40, 24), "ENTER AMPHIBOLE FILENAME");

    // Esc: the menu comes back exactly as it was, and the command did not run.
    StartAfresh();
    RunMenu(toEntry);
    std::string menuScreen;
    for (int row = 1; row <= 23; ++row) menuScreen += Text(row, 1, 80);
    RunMenu(Script().Keys({kEnter, kEsc}));
    std::string after;
    for (int row = 1; row <= 23; ++row) after += Text(row, 1, 80);
    EXPECT_EQ(after, menuScreen);
    EXPECT_EQ(platform::BeepCount(), 1);
    EXPECT_FALSE(sampleFile.fileOpen);
    EXPECT_EQ(shell.exitKey, 0);
  }
}

TEST_F(OpenDialogTest, FailuresShowTheirMessageAndLeaveNoFileOpen) {
  struct Case {
    const char* name;
    const char* typed;
    const char* message;
    int column;
    bool promptBlanked;  // a read failure blanks the prompt line
  };
  const Case cases[] = {
      {"a program name, lower case", "c:\\data\\x.exe", "ILLEGAL FILENAME", 44, false},
      {".EXE anywhere in the name", "A.EXEC", "ILLEGAL FILENAME", 44, false},
      {"no such file", "missing.dat", "FILE NOT FOUND", 46, false},
      {"no such folder", "NODIR\\X.DAT", "FILE NOT FOUND", 46, false},
      {"a directory", "SUB", "FILE NOT FOUND", 46, false},
      {"a hidden file", ".HIDDEN.DAT", "FILE NOT FOUND", 46, false},
      {"structure number 3", "THREE.DAT", "FORMAT ERROR", 47, true},
      {"structure number 3 and a sample", "THREEPLUS.DAT", "FORMAT ERROR", 47, true},
      {"a file ending inside a sample", "CUT.DAT", "FILE ERROR", 48, true},
      {"a file ending after a name", "NAMEONLY.DAT", "FILE ERROR", 48, true},
      {"an empty file", "EMPTY.DAT", "FILE ERROR", 48, true},
      {"301 samples", "BIG.DAT", "FILE ERROR", 48, true},
      {"a double quote inside an unquoted name", "QUOTE.DAT", "FORMAT ERROR", 47, true},
      {"larger than any data file", "HUGE.DAT", "FILE ERROR", 48, true},
  };
  // Files for every case, and a good file opened first: a failed attempt closes it but keeps
  // its name and count.
  auto prepare = [this] {
    StartAfresh();
    std::filesystem::create_directory("sub");
    WriteFile(".hidden.dat", "1\r\n");
    WriteFile("three.dat", "3\r\n");
    WriteFile("threeplus.dat", "3\r\n" + kOneSample.substr(3));
    WriteFile("cut.dat", "1\r\n\"KA-1\"\r\n\"1\"\r\n\"2\"\r\n\"3\"\r\n\"4\"\r\n\"5\"\r\n");
    WriteFile("nameonly.dat", "1\r\n\"KA-1\"\r\n");
    WriteFile("empty.dat", "");
    WriteFile("big.dat", DataFile(301));
    WriteFile("quote.dat", "1\r\nAB\"C" + kOneSample.substr(9));
    // Blanks before a field are skipped, so only its size is wrong with this file.
    WriteFile("huge.dat", "1\r\n" + std::string(1200000, ' ') + kOneSample.substr(3));
    WriteFile("good.dat", kOneSample);
    RunMenu(Script().Keys({kEnter}).Type("good.dat").Keys({kEnter}));
    ASSERT_TRUE(sampleFile.fileOpen);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prepare();
    int beepsBefore = platform::BeepCount();
    RunMenu(Script().Keys({kEnter}).Type(c.typed).Keys({kEnter}));
    EXPECT_EQ(platform::TextAt(14, c.column, static_cast<int>(std::string(c.message).size())),
              c.message);
    EXPECT_EQ(Text(14, 36, 1), "╚");
    EXPECT_EQ(platform::BeepCount() - beepsBefore, 1);
    EXPECT_EQ(Text(23, 1, 30) == std::string(30, ' '), c.promptBlanked);
    EXPECT_FALSE(sampleFile.fileOpen);
    EXPECT_EQ(sampleFile.fileName, "GOOD.DAT");
    EXPECT_EQ(sampleFile.sampleCount, 1);
    // Back in the field, which shows the upper-cased name for correction.
    EXPECT_EQ(platform::TextAt(12, 40, 26).substr(0, std::string(c.typed).size()),
              UpperCased(c.typed));
    EXPECT_EQ(platform::Cursor().row, 12);

    // Esc then leaves no file open; the status line still shows the old file.
    prepare();
    RunMenu(Script().Keys({kEnter}).Type(c.typed).Keys({kEnter, kEsc}));
    EXPECT_FALSE(sampleFile.fileOpen);
    EXPECT_EQ(shell.exitKey, 0);
    EXPECT_EQ(platform::TextAt(22, 10, 9), "GOOD.DAT ");
    EXPECT_EQ(platform::TextAt(22, 62, 3), " 1 ");
    EXPECT_EQ(platform::TextAt(23, 20, 31), "MAKE SELECTION AND PRESS RETURN");
  }
}

TEST_F(OpenDialogTest, OpensAFileAndShowsItInTheStatusLine) {
  std::filesystem::create_directory("Data");
  WriteFile("Data/KalDat.dat", kOneSample);
  WriteFile("many.dat", DataFile(120));
  WriteFile("zero.dat", "1\r\n");
  WriteFile("b.dat", "2\r\n");

  // Folder and file found whatever their case, `\` between them.
  RunMenu(Script().Keys({kEnter}).Type("data\\kaldat.dat").Keys({kEnter}));
  EXPECT_TRUE(sampleFile.fileOpen);
  EXPECT_EQ(sampleFile.fileName, "DATA\\KALDAT.DAT");
  EXPECT_EQ(sampleFile.structure, 1);
  EXPECT_EQ(sampleFile.variableCount, 13);
  EXPECT_EQ(sampleFile.sampleCount, 1);
  EXPECT_EQ(sampleFile.records[1].name, "KA-1");
  EXPECT_EQ(sampleFile.records[1].values[4], "*");
  EXPECT_EQ(sampleFile.records[1].values[13], "98.49");
  EXPECT_EQ(platform::TextAt(22, 1, 73), "\xBA FILE \xBA DATA\\KALDAT.DAT" + std::string(28, ' ') +
                                             "\xBA CASES \xBA 1 " + std::string(8, ' ') + "\xBA");
  EXPECT_EQ(shell.exitKey, 0);
  EXPECT_EQ(platform::BeepCount(), 0);

  // The pre-filled name is the open file's; a second file's count leaves no old digit.
  RunMenu(Script().Keys({kEnter}).Type("MANY.DAT").Keys({kEnter}));
  EXPECT_EQ(platform::TextAt(22, 62, 11), " 120       ");
  RunMenu(Script().Keys({kEnter}).Type("ZERO.DAT").Keys({kEnter}));
  EXPECT_EQ(platform::TextAt(22, 10, 43), "ZERO.DAT" + std::string(35, ' '));
  EXPECT_EQ(platform::TextAt(22, 62, 11), " 0         ");
  EXPECT_EQ(sampleFile.sampleCount, 0);

  RunMenu(Script().Keys({kEnter}).Type("B.DAT").Keys({kEnter}));
  EXPECT_EQ(sampleFile.structure, 2);
  EXPECT_EQ(sampleFile.variableCount, 14);

  // The field starts with the open file's name.
  RunMenu(Script().Keys({kEnter}));
  EXPECT_EQ(platform::TextAt(12, 40, 6), "B.DAT ");
}

TEST_F(OpenDialogTest, EscAtTheFirstPromptKeepsTheStartState) {
  RunMenu(Script().Keys({kEnter}).Type("X").Keys({kEsc}));
  EXPECT_EQ(sampleFile.fileName, "NONE");
  EXPECT_FALSE(sampleFile.fileOpen);
  EXPECT_EQ(platform::TextAt(22, 10, 5), "NONE ");
  EXPECT_EQ(shell.exitKey, 0);
}

TEST_F(OpenDialogTest, AFailedLookupMakesTheNextCommandAskForAFileAgain) {
  WriteFile("good.dat", kOneSample);
  RunMenu(Script().Keys({kEnter}).Type("GOOD.DAT").Keys({kEnter}));
  RunMenu(Script().Keys({kEnter}).Type("OTHER.DAT").Keys({kEnter, kEsc}));
  int beeps = platform::BeepCount();
  RunMenu(Script().Keys({kDown, kDown, kEnter}));
  EXPECT_EQ(platform::BeepCount(), beeps + 1);
  EXPECT_EQ(Text(23, 11, 51), "PLEASE OPEN KALDORIX DATA FILE FIRST : ESC TO ABORT");
  EXPECT_EQ(platform::TextAt(12, 40, 9), "GOOD.DAT ");
}

TEST_F(OpenDialogTest, AnUnreadableFileIsPathNotFound) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
  WriteFile("locked.dat", kOneSample);
  chmod("locked.dat", 0);
  RunMenu(Script().Keys({kEnter}).Type("LOCKED.DAT").Keys({kEnter}));
  EXPECT_EQ(platform::TextAt(14, 46, 14), "PATH NOT FOUND");
  EXPECT_FALSE(sampleFile.fileOpen);
}

}  // namespace
