// SPDX-License-Identifier: MIT
#include "datafile/create_dialog.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "model/sample_file.h"
#include "platform/headless/headless.h"
#include "platform/keys.h"
#include "screen/console.h"
#include "screen/shell_state.h"
#include "testing/menu_test_support.h"

namespace {

const std::string kOneSampleB =
    "2\r\n\"KB-1\"\r\n\"45\"\r\n\"1.5\"\r\n\"10\"\r\n\"*\"\r\n\"10\"\r\n\"5.5\"\r\n\"0.2\"\r\n"
    "\"12\"\r\n\"11\"\r\n\"2\"\r\n\"0.5\"\r\n\"*\"\r\n\"*\"\r\n\"97.70\"\r\n";

class CreateDialogTest : public MenuFileTest {
 protected:
  // Opens old.dat, a Structure B file with one sample, as the file open before the create.
  void OpenOldFile() {
    WriteFile("old.dat", kOneSampleB);
    RunMenu(Script().Keys({kEnter}).Type("OLD.DAT").Keys({kEnter, kDown}));
    ASSERT_TRUE(sampleFile.fileOpen);
  }

  void ExpectOldFileOpen() {
    EXPECT_TRUE(sampleFile.fileOpen);
    EXPECT_EQ(sampleFile.fileName, "OLD.DAT");
    EXPECT_EQ(sampleFile.structure, 2);
    EXPECT_EQ(sampleFile.variableCount, 14);
    EXPECT_EQ(sampleFile.sampleCount, 1);
    EXPECT_EQ(platform::TextAt(22, 10, 8), "OLD.DAT ");
  }
};

TEST_F(CreateDialogTest, AsksForTheStructureThenForTheName) {
  RunMenu(Script().Keys({kDown, kEnter}));
  ExpectBox(34, 40,
            {
                "╔══════════════════════════════════════╗",
                "║ SELECT FILE STRUCTURE                ║",
                "║                                      ║",
                "║ A...SiO2,TiO2,Al2O3,Cr2O3,FeO,MnO    ║",
                "║     MgO,CaO,Na2O,K2O,F,Cl,Total      ║",
                "║ B...SiO2,TiO2,Al2O3,Cr2O3,FeO,Fe2O3  ║",
                "║     MnO,MgO,CaO,Na2O,K2O,F,Cl,Total  ║",
                "╚══════════════════════════════════════╝",
            });
  EXPECT_EQ(Text(7, 33, 1), "░");
  EXPECT_EQ(platform::AttributeAt(7, 33), kNormalAttribute);
  EXPECT_EQ(Text(23, 1, 53), std::string(17, ' ') + "SELECT A OR B : PRESS ESC TO CANCEL" + " ");

  // Other keys, extended ones too, beep and wait; b chooses B and the name is asked for.
  StartAfresh();
  RunMenu(Script().Keys({kDown, kEnter, 'x', kF1, '1', 'b'}));
  EXPECT_EQ(platform::BeepCount(), 3);
  ExpectBox(34, 40,
            {
                "╔══════════════════════════════════════╗",
                "║                                      ║",
                "║     ENTER NEW FILENAME               ║",
                "║     E.G. B:\\KALDDAT.DAT              ║",
                "║                                      ║",
                "║                                      ║",
                "║                                      ║",
                "╚══════════════════════════════════════╝",
            });
  EXPECT_EQ(platform::AttributeAt(7, 33), kBrightAttribute);  // this time the shadow is bright
  EXPECT_EQ(platform::AttributeAt(12, 40), kInverseAttribute);
  EXPECT_EQ(platform::AttributeAt(12, 65), kInverseAttribute);
  EXPECT_EQ(Text(23, 14, 42), "ENTER NEW KALDORIX FILENAME : ESC TO ABORT");
}

TEST_F(CreateDialogTest, WritesTheNewFileAndOpensIt) {
  struct Case {
    int key;
    const char* bytes;
    int structure;
    int variableCount;
  };
  const Case cases[] = {{'A', "1\r\n", 1, 13}, {'a', "1\r\n", 1, 13}, {'B', "2\r\n", 2, 14}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    StartAfresh();
    OpenOldFile();
    RunMenu(Script().Keys({kEnter, c.key}).Type("new.dat").Keys({kEnter}));
    EXPECT_EQ(ReadFile("NEW.DAT"), c.bytes) << "created under the name as the program holds it";
    EXPECT_TRUE(sampleFile.fileOpen);
    EXPECT_EQ(sampleFile.fileName, "NEW.DAT");
    EXPECT_EQ(sampleFile.structure, c.structure);
    EXPECT_EQ(sampleFile.variableCount, c.variableCount);
    EXPECT_EQ(sampleFile.sampleCount, 0);
    EXPECT_EQ(platform::TextAt(22, 10, 43), "NEW.DAT" + std::string(36, ' '));
    EXPECT_EQ(platform::TextAt(22, 62, 11), " 0         ");
    EXPECT_EQ(shell.exitKey, 0);
  }
}

TEST_F(CreateDialogTest, EscAtEitherQuestionKeepsTheOpenFile) {
  OpenOldFile();
  RunMenu(Script().Keys({kEnter, kEsc}));
  ExpectOldFileOpen();
  RunMenu(Script().Keys({kEnter, 'A'}).Type("NEW.DAT").Keys({kEsc}));
  ExpectOldFileOpen();
  EXPECT_FALSE(std::filesystem::exists("NEW.DAT"));
  EXPECT_EQ(shell.exitKey, 0);
}

TEST_F(CreateDialogTest, IllegalNameIsRefusedAndAskedAgain) {
  OpenOldFile();
  RunMenu(Script().Keys({kEnter, 'A'}).Type("prog.exe").Keys({kEnter}));
  EXPECT_EQ(platform::TextAt(14, 44, 16), "ILLEGAL FILENAME");
  EXPECT_EQ(platform::BeepCount(), 1);
  EXPECT_EQ(platform::TextAt(12, 40, 9), "PROG.EXE ");
  EXPECT_EQ(Text(23, 14, 42), "ENTER NEW KALDORIX FILENAME : ESC TO ABORT");
  ExpectOldFileOpen();
}

TEST_F(CreateDialogTest, AnExistingFileIsReplacedOnlyAfterYes) {
  WriteFile("taken.dat", kOneSampleB);
  OpenOldFile();
  RunMenu(Script().Keys({kEnter, 'B'}).Type("TAKEN.DAT").Keys({kEnter}));
  EXPECT_EQ(platform::BeepCount(), 1);
  EXPECT_EQ(platform::TextAt(14, 43, 19), "FILE ALREADY EXISTS");
  EXPECT_EQ(platform::TextAt(13, 41, 24), "REPLACE THIS FILE Y OR N");
  EXPECT_EQ(Text(23, 18, 35), "SELECT Y OR N : PRESS ESC TO CANCEL");
  EXPECT_FALSE(sampleFile.fileOpen) << "typing the name of an existing file closes the open one";

  // N removes the question and asks for the name again; Esc then leaves no file open.
  StartAfresh();
  WriteFile("taken.dat", kOneSampleB);
  OpenOldFile();
  RunMenu(Script().Keys({kEnter, 'B'}).Type("TAKEN.DAT").Keys({kEnter, 'n'}));
  EXPECT_EQ(Text(13, 34, 40), "║                                      ║");
  EXPECT_EQ(Text(14, 34, 40), "╚══════════════════════════════════════╝");
  EXPECT_EQ(Text(23, 14, 42), "ENTER NEW KALDORIX FILENAME : ESC TO ABORT");
  StartAfresh();
  WriteFile("taken.dat", kOneSampleB);
  OpenOldFile();
  RunMenu(Script().Keys({kEnter, 'B'}).Type("TAKEN.DAT").Keys({kEnter, 'N', kEsc}));
  EXPECT_FALSE(sampleFile.fileOpen);
  EXPECT_EQ(ReadFile("taken.dat"), kOneSampleB);

  // Esc at the question: no file open either, and nothing written.
  RunMenu(Script().Keys({kEnter, 'A'}).Type("TAKEN.DAT").Keys({kEnter, kEsc}));
  EXPECT_FALSE(sampleFile.fileOpen);
  EXPECT_EQ(ReadFile("taken.dat"), kOneSampleB);

  // Y replaces it with the new, empty file.
  RunMenu(Script().Keys({kEnter, 'A'}).Type("TAKEN.DAT").Keys({kEnter, 'y'}));
  EXPECT_EQ(ReadFile("taken.dat"), "1\r\n");
  EXPECT_TRUE(sampleFile.fileOpen);
  EXPECT_EQ(sampleFile.fileName, "TAKEN.DAT");
  EXPECT_EQ(sampleFile.structure, 1);
}

TEST_F(CreateDialogTest, AHiddenFileIsAskedForBeforeItIsReplaced) {
  WriteFile(".keep", "precious\n");
  RunMenu(Script().Keys({kDown, kEnter, 'A'}).Type(".keep").Keys({kEnter, 'N', kEsc}));
  EXPECT_EQ(ReadFile(".keep"), "precious\n");
  EXPECT_EQ(platform::BeepCount(), 1);
}

TEST_F(CreateDialogTest, WriteFailuresKeepTheOpenFileAndAskAgain) {
  struct Case {
    const char* name;
    const char* typed;
    long failAfter;  // bytes written before the disk is full; -1 never
    const char* message;
    int column;
  };
  const Case cases[] = {
      {"a folder that does not exist", "NODIR\\NEW.DAT", -1, "PATH NOT FOUND", 46},
      {"a directory", "SUB", -1, "PATH NOT FOUND", 46},
      {"disk full", "NEW.DAT", 0, "DISK FULL", 47},
      {"disk full replacing a file", "TAKEN.DAT", 1, "DISK FULL", 47},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const bool replacing = std::string(c.typed) == "TAKEN.DAT";
    // The failed write, then (in a second run) Esc at the name asked for again.
    for (bool thenEsc : {false, true}) {
      StartAfresh();
      std::filesystem::create_directory("sub");
      WriteFile("taken.dat", kOneSampleB);
      OpenOldFile();
      platform::FailWritesAfter(c.failAfter);
      Script script = Script().Keys({kEnter, 'A'}).Type(c.typed).Keys({kEnter});
      if (replacing) script.Keys({'Y'});
      if (thenEsc) script.Keys({kEsc});
      RunMenu(script);
      EXPECT_EQ(ReadFile("taken.dat"), kOneSampleB);
      EXPECT_FALSE(std::filesystem::exists("NEW.DAT"));
      EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."),
                              std::filesystem::directory_iterator()),
                3)
          << "no temporary file is left behind";
      if (thenEsc) {
        if (replacing) {
          EXPECT_FALSE(sampleFile.fileOpen);  // closed by the replace question
        } else {
          ExpectOldFileOpen();
        }
        continue;
      }
      EXPECT_EQ(platform::TextAt(14, c.column, static_cast<int>(std::string(c.message).size())),
                c.message);
      EXPECT_EQ(Text(14, 34, 1), "╚");
      EXPECT_EQ(platform::BeepCount(), replacing ? 2 : 1);
      EXPECT_EQ(Text(23, 14, 42), "ENTER NEW KALDORIX FILENAME : ESC TO ABORT");
      const std::string typed = c.typed;
      EXPECT_EQ(platform::TextAt(12, 40, static_cast<int>(typed.size())), typed);
    }
  }
}

TEST_F(CreateDialogTest, TheNameFieldStartsWithTheNameOfTheLastCreate) {
  OpenOldFile();
  RunMenu(Script().Keys({kEnter, 'A'}).Type("first.dat").Keys({kEnter, kEnter, 'B'}));
  EXPECT_EQ(platform::TextAt(12, 40, 10), "FIRST.DAT ");
}

}  // namespace
