// SPDX-License-Identifier: MIT
#include "reports/export_ascii.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "datafile/sample_writer.h"
#include "model/oxide_tables.h"
#include "model/sample_file.h"
#include "platform/headless/headless.h"
#include "platform/keys.h"
#include "reports/chosen_method.h"
#include "screen/console.h"
#include "screen/dialog.h"
#include "screen/shell_state.h"
#include "testing/fixture_file.h"
#include "testing/menu_test_support.h"
#include "testing/sample_fixture.h"

namespace {

const Samples kTwoSamplesB = {
    {"B-EX", "45", "1.5", "10", "0", "10", "5.5", "0.2", "12", "11", "2", "0.5", "0", "0", "97.70"},
    {"KA 2, RIM", "48.2", "0.9", "7.1", "*", "13.9", "2.5", "0.31", "13.8", "11.6", "1.41", "0.52",
     "0.02", "0.1", "0"}};

// The dialog's bottom frame line with `text` over it from `column`, in code page 437.
std::string BottomLineWith(int column, const std::string& text) {
  std::string line = FrameLine(kDoubleBottomLeft, kDoubleHorizontal, kDoubleBottomRight, 34);
  return line.replace(static_cast<std::size_t>(column - 36), text.size(), text);
}

class ExportTest : public MenuFileTest {
 protected:
  // DATA.DAT open with the samples, in memory and on disk.
  void OpenDataFile(int structure, const Samples& samples) {
    LoadSamples(structure, samples);
    sampleFile.fileName = "DATA.DAT";
    WriteFile("DATA.DAT", SampleFileText(sampleFile));
  }

  // The export command alone, with method `method`, on the keys.
  static void RunExport(int method, const Script& script) {
    chosenMethod = static_cast<int16_t>(method);
    for (int code : script.codes) platform::QueueKeys({code});
    ExportAscii();
  }

  static Script Named(const std::string& name) { return Script().Type(name).Keys({kEnter}); }

  static std::string Bottom() { return platform::TextAt(14, 36, 34); }
};

TEST_F(ExportTest, MenuEntryWritesEverySampleByteForByte) {
  struct Case {
    const char* what;
    int structure;
    int method;
    Samples samples;
    std::string bytes;
    const char* fixture = nullptr;  // the bytes are those of this fixture when it is given
  };
  std::string abc = "\"ABC\"\r\n";
  for (int i = 0; i < 12; ++i) abc += "0\r\n";
  for (int i = 0; i < 3; ++i) abc += "0.00\r\n";
  for (int i = 0; i < 28; ++i) abc += "0.000\r\n";
  std::vector<std::string> undetermined(14, "*");
  undetermined[0] = "ABC";
  const Case cases[] = {
      {"two samples, averages of methods 2 and 4", 2, 5, kTwoSamplesB, "", "export_b_method5.txt"},
      {"no samples", 2, 1, {}, ""},
      {"all values undetermined", 1, 2, {undetermined}, abc},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartAfresh();
    OpenDataFile(c.structure, c.samples);
    const std::string data = ReadFile("DATA.DAT");
    Script script;
    for (int i = 1; i < 9; ++i) script.Keys({kDown});
    script.Keys({kEnter, '0' + c.method}).Type("out.txt").Keys({kEnter});
    RunMenu(script);
    EXPECT_EQ(platform::QueuedKeyCount(), 0);
    ASSERT_TRUE(std::filesystem::exists("OUT.TXT"));
    const std::string bytes = ReadFile("OUT.TXT");
    EXPECT_EQ(bytes, c.fixture ? Fixture(c.fixture, bytes) : c.bytes);
    EXPECT_EQ(ReadFile("DATA.DAT"), data);
    EXPECT_EQ(exportFileName, "OUT.TXT");
    EXPECT_EQ(platform::BeepCount(), 0);
  }
}

TEST_F(ExportTest, ShowsTheDialogThenWhileWritingTheExportLine) {
  OpenDataFile(2, kTwoSamplesB);
  EXPECT_THROW(RunExport(1, Script()), platform::InputEnded);
  EXPECT_EQ(Text(7, 35, 1), "░");
  EXPECT_EQ(Text(9, 36, 34), "║   ENTER EXPORT FILENAME" + std::string(8, ' ') + "║");
  EXPECT_EQ(Text(10, 40, 19), "E.G. B:\\KALDDAT.DAT");
  EXPECT_EQ(Text(23, 1, 54), std::string(17, ' ') + "ENTER EXPORT FILENAME : ESC TO ABORT" + " ");
  EXPECT_EQ(platform::AttributeAt(12, 40), kInverseAttribute);
  EXPECT_EQ(platform::AttributeAt(12, 65), kInverseAttribute);

  SetUp();
  OpenDataFile(2, kTwoSamplesB);
  RunExport(1, Named("new.txt"));
  const std::string rule(7, kDoubleHorizontal);
  EXPECT_EQ(Bottom(), BottomLineWith(38, rule + "EXPORTING FILE" + rule));
  EXPECT_EQ(Text(23, 18, 36), "    EXPORTING FILE : PLEASE WAIT    ");
  EXPECT_EQ(Text(13, 37, 30), std::string(30, ' '));
  EXPECT_EQ(ReadFile("NEW.TXT").substr(0, 8), "\"B-EX\"\r\n");
}

TEST_F(ExportTest, RefusesTheDataFileUnderAnyNameAndProgramFiles) {
  const char* const names[] = {"data.dat", "./sub/../Data.Dat", "link.dat", "DATA.EXE", "x.exec"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    StartAfresh();
    OpenDataFile(2, kTwoSamplesB);
    std::filesystem::create_directory("sub");
    std::filesystem::create_symlink("DATA.DAT", "LINK.DAT");
    const std::string data = ReadFile("DATA.DAT");
    EXPECT_THROW(RunExport(1, Named(name)), platform::InputEnded);  // asking again
    EXPECT_EQ(Bottom(), BottomLineWith(44, "ILLEGAL FILENAME"));
    EXPECT_EQ(platform::BeepCount(), 1);
    EXPECT_EQ(ReadFile("DATA.DAT"), data);
    EXPECT_TRUE(std::filesystem::is_symlink("LINK.DAT"));
    EXPECT_FALSE(std::filesystem::exists("DATA.EXE"));
    EXPECT_FALSE(std::filesystem::exists("X.EXEC"));
  }
}

TEST_F(ExportTest, AnExistingFileIsReplacedOnlyAfterY) {
  struct Case {
    int key;
    bool written;
    int exitKey;
  };
  const Case cases[] = {{'y', true, kEnter}, {'Y', true, kEnter}, {kEsc, false, kEsc}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    StartAfresh();
    OpenDataFile(2, kTwoSamplesB);
    WriteFile("OLD.TXT", "old");
    RunExport(1, Named("old.txt").Keys({c.key}));
    EXPECT_EQ(platform::BeepCount(), 1);
    EXPECT_EQ(shell.exitKey, c.exitKey);
    EXPECT_EQ(ReadFile("OLD.TXT") == "old", !c.written);
  }

  // Any other key takes the question away and asks for a name again.
  SetUp();
  OpenDataFile(2, kTwoSamplesB);
  WriteFile("OLD.TXT", "old");
  EXPECT_THROW(RunExport(1, Named("OLD.TXT")), platform::InputEnded);
  EXPECT_EQ(Bottom(), BottomLineWith(43, "FILE ALREADY EXISTS"));
  EXPECT_EQ(Text(13, 40, 26), "OVERWRITE THIS FILE Y OR N");
  EXPECT_EQ(Text(23, 18, 36), "SELECT Y OR N : PRESS ESC TO CANCEL ");
  SetUp();
  OpenDataFile(2, kTwoSamplesB);
  WriteFile("OLD.TXT", "old");
  EXPECT_THROW(RunExport(1, Named("OLD.TXT").Keys({'n'})), platform::InputEnded);
  EXPECT_EQ(Bottom(), BottomLineWith(36, ""));
  EXPECT_EQ(Text(13, 40, 28), std::string(28, ' '));
  EXPECT_EQ(Text(23, 18, 36), "ENTER EXPORT FILENAME : ESC TO ABORT");
  EXPECT_EQ(ReadFile("OLD.TXT"), "old");
}

TEST_F(ExportTest, AHiddenFileIsAskedForBeforeItIsReplaced) {
  OpenDataFile(2, kTwoSamplesB);
  WriteFile(".keep.txt", "precious\n");
  EXPECT_THROW(RunExport(1, Named(".keep.txt").Keys({'n'})), platform::InputEnded);
  EXPECT_EQ(ReadFile(".keep.txt"), "precious\n");
  EXPECT_EQ(platform::BeepCount(), 1);
}

TEST_F(ExportTest, DiskFullOffersARetryThatWritesTheWholeFileAgain) {
  const std::string full = FixtureBytes("export_b_method5.txt");
  // The question, with the error number on the bottom line; the export is written beside the
  // old file, which is still whole.
  OpenDataFile(2, kTwoSamplesB);
  WriteFile("OUT.TXT", "old export");
  platform::FailWritesAfter(100, ENOSPC);
  EXPECT_THROW(RunExport(5, Named("out.txt").Keys({'y'})), platform::InputEnded);
  EXPECT_EQ(Text(14, 46, 4), " 61 ");
  EXPECT_EQ(Text(13, 38, 31), "DISK FULL : R...RETRY A...ABORT");
  EXPECT_EQ(platform::AttributeAt(13, 38), kInverseAttribute);
  EXPECT_EQ(Text(23, 18, 32), "DISK FULL : R...RETRY A...ABORT ");
  EXPECT_EQ(ReadFile("OUT.TXT"), "old export");

  // Retry writes it all anew; abort leaves the old file, or none where there was none.
  struct Case {
    int key;
    const char* before;
    std::string after;
  };
  const Case cases[] = {{'r', "old export", full},
                        {'R', "", full},
                        {'a', "old export", "old export"},
                        {kEsc, "old export", "old export"},
                        {'a', "", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.key) + " over '" + c.before + "'");
    StartAfresh();
    OpenDataFile(2, kTwoSamplesB);
    if (*c.before) WriteFile("OUT.TXT", c.before);
    platform::FailWritesAfter(100, ENOSPC, 1);  // room again after one failed write
    Script script = Named("out.txt");
    if (*c.before) script.Keys({'y'});
    RunExport(5, script.Keys({c.key}));
    EXPECT_EQ(platform::QueuedKeyCount(), 0);
    EXPECT_EQ(ReadFile("OUT.TXT"), c.after);
    EXPECT_EQ(std::filesystem::exists("OUT.TXT"), !c.after.empty());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}),
              c.after.empty() ? 1 : 2);  // the data file and the export, nothing beside
  }
}

TEST_F(ExportTest, AnyOtherFailureShowsItsNumberAndSaysThatAKeyIsAwaited) {
  const char* const names[] = {"nowhere/out.txt", "pipe.txt"};
  const char* const numbers[] = {" 76 ", " 75 "};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(names[i]);
    StartAfresh();
    OpenDataFile(2, kTwoSamplesB);
    // A FIFO is no file to export to; opening one must not wait for a reader.
    ASSERT_EQ(mkfifo("PIPE.TXT", 0600), 0);
    EXPECT_THROW(RunExport(1, Named(names[i])), platform::InputEnded);
    EXPECT_EQ(Bottom(), BottomLineWith(46, numbers[i]));
    EXPECT_EQ(Text(13, 38, 29), "EXPORT FAILED : PRESS ANY KEY");
    EXPECT_EQ(Text(23, 1, 80),
              std::string(17, ' ') + "EXPORT FAILED : PRESS ANY KEY" + std::string(34, ' '));
    EXPECT_TRUE(std::filesystem::is_fifo("PIPE.TXT"));
  }
  SetUp();
  OpenDataFile(2, kTwoSamplesB);
  RunExport(1, Named("nowhere/out.txt").Keys({' '}));
  EXPECT_EQ(platform::QueuedKeyCount(), 0);
}

TEST_F(ExportTest, TheLastNameStartsTheNextEntryAndEscWritesNothing) {
  OpenDataFile(2, kTwoSamplesB);
  RunExport(1, Named("first.txt"));
  RunExport(1, Script().Keys({kEsc}));
  EXPECT_EQ(shell.exitKey, kEsc);
  EXPECT_EQ(Text(12, 40, 10), "FIRST.TXT ");
  // A name typed and then abandoned is not the one entered last.
  RunExport(1, Script().Type("other").Keys({kEsc}));
  RunExport(1, Script().Keys({kEsc}));
  EXPECT_EQ(Text(12, 40, 10), "FIRST.TXT ");

  // Esc in the method dialog of the menu entry skips the export.
  SetUp();
  OpenDataFile(2, kTwoSamplesB);
  Script script;
  for (int i = 1; i < 9; ++i) script.Keys({kDown});
  RunMenu(script.Keys({kEnter, kEsc}));
  EXPECT_EQ(platform::QueuedKeyCount(), 0);
  EXPECT_NE(Text(9, 40, 21), "ENTER EXPORT FILENAME");  // the menu waits, not the export
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 1);
}

}  // namespace
