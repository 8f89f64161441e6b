// SPDX-License-Identifier: MIT
#include "datafile/file_update.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include "model/sample_file.h"
#include "platform/headless/headless.h"
#include "platform/keys.h"
#include "screen/console.h"
#include "screen/shell_state.h"
#include "testing/menu_test_support.h"

namespace {

const std::string kBefore =
    "1\r\n\"KA-1\"\r\n\"48.21\"\r\n\"1.52\"\r\n\"7.10\"\r\n\"*\"\r\n\"13.90\"\r\n\"0.31\"\r\n"
    "\"13.80\"\r\n\"11.60\"\r\n\"1.41\"\r\n\"0.52\"\r\n\"0.02\"\r\n\"0.10\"\r\n\"98.49\"\r\n";
// After SiO2 was changed to 50.21.
const std::string kAfter =
    "1\r\n\"KA-1\"\r\n\"50.21\"\r\n\"1.52\"\r\n\"7.10\"\r\n\"*\"\r\n\"13.90\"\r\n\"0.31\"\r\n"
    "\"13.80\"\r\n\"11.60\"\r\n\"1.41\"\r\n\"0.52\"\r\n\"0.02\"\r\n\"0.10\"\r\n\"100.49\"\r\n";

class FileUpdateTest : public MenuFileTest {
 protected:
  // Opens `path` (holding kBefore) by the typed name and moves to "EDIT/ENTER DATA".
  void Open(const std::string& typed = "KA.DAT", const std::string& path = "ka.dat") {
    if (!std::filesystem::exists(path)) WriteFile(path, kBefore);
    RunMenu(Script().Keys({kEnter}).Type(typed).Keys({kEnter, kDown, kDown}));
    ASSERT_TRUE(sampleFile.fileOpen);
  }

  // The editor session that changes SiO2, then `after` once the update has begun.
  static Script ChangeSiO2(std::initializer_list<int> after) {
    return Script()
        .Keys({kEnter})
        .Type("KA-1")
        .Keys({kEnter})
        .Type("50.21")
        .Keys({kEnter, kEsc})
        .Keys(after);
  }

  static int EntriesIn(const std::string& folder) {
    return static_cast<int>(std::distance(std::filesystem::directory_iterator(folder),
                                          std::filesystem::directory_iterator()));
  }
};

TEST_F(FileUpdateTest, DiskFullAsksToRetryAndKeepsTheOldFile) {
  Open();
  platform::FailWritesAfter(20);
  RunMenu(ChangeSiO2({}));
  EXPECT_EQ(Text(12, 24, 34), "╔════════════════════════════════╗");
  EXPECT_EQ(Text(13, 24, 34), "║ DISK FULL : R..RETRY A..ABORT  ║");
  EXPECT_EQ(Text(14, 24, 34), "╚════════════════════════════════╝");
  EXPECT_EQ(platform::AttributeAt(13, 30), kInverseAttribute);
  EXPECT_EQ(ReadFile("ka.dat"), kBefore);
  EXPECT_EQ(EntriesIn("."), 1) << "the unfinished new file is removed";
  EXPECT_TRUE(sampleFile.unsavedChanges);
}

TEST_F(FileUpdateTest, RetryAfterDiskFullWritesTheWholeFileAnew) {
  Open();
  platform::FailWritesAfter(20, ENOSPC, 1);
  RunMenu(ChangeSiO2({'r'}));
  EXPECT_EQ(ReadFile("ka.dat"), kAfter);
  EXPECT_EQ(EntriesIn("."), 1);
  EXPECT_FALSE(sampleFile.unsavedChanges);
  EXPECT_EQ(platform::TextAt(23, 20, 31), "MAKE SELECTION AND PRESS RETURN") << "back at the menu";
}

TEST_F(FileUpdateTest, AnAbandonedUpdateIsWrittenWhenTheEditorNextEnds) {
  struct Case {
    const char* name;
    int errnoValue;
    int abandonKey;
  };
  const Case cases[] = {
      {"disk full, abort", ENOSPC, 'A'},
      {"disk full, Esc", ENOSPC, kEsc},
      {"disk full, another key", ENOSPC, kF1},
      {"device error", EIO, kEnter},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartAfresh();
    Open();
    platform::FailWritesAfter(20, c.errnoValue);
    RunMenu(ChangeSiO2({c.abandonKey}));
    EXPECT_EQ(ReadFile("ka.dat"), kBefore);
    EXPECT_TRUE(sampleFile.fileOpen);
    EXPECT_TRUE(sampleFile.unsavedChanges);
    EXPECT_EQ(sampleFile.records[1].values[1], "50.21") << "the samples stay in memory";
    EXPECT_EQ(platform::TextAt(23, 20, 31), "MAKE SELECTION AND PRESS RETURN");

    // Nothing new is changed, but the editor's end writes what the failed update could not.
    platform::FailWritesAfter(-1);
    RunMenu(Script().Keys({kEnter, kEsc}));
    EXPECT_EQ(ReadFile("ka.dat"), kAfter);
    EXPECT_FALSE(sampleFile.unsavedChanges);
  }
}

TEST_F(FileUpdateTest, OtherFailuresShowTheirNumberUntilAKeyIsPressed) {
  Open();
  platform::FailWritesAfter(0, EIO);
  RunMenu(ChangeSiO2({}));
  EXPECT_EQ(platform::TextAt(14, 46, 4), " 57 ");
  EXPECT_EQ(platform::AttributeAt(14, 47), kNormalAttribute);
  EXPECT_EQ(Text(13, 24, 34), "║ UPDATE FAILED : PRESS ANY KEY  ║");
  EXPECT_EQ(ReadFile("ka.dat"), kBefore);
  EXPECT_EQ(EntriesIn("."), 1);
}

TEST_F(FileUpdateTest, TheFileKeepsItsPermissions) {
  WriteFile("ka.dat", kBefore);
  chmod("ka.dat", 0640);
  Open();
  RunMenu(ChangeSiO2({}));
  EXPECT_EQ(ReadFile("ka.dat"), kAfter);
  struct stat st;
  ASSERT_EQ(stat("ka.dat", &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(FileUpdateTest, ASymbolicLinkStaysALink) {
  std::filesystem::create_directory("real");
  WriteFile("real/target.dat", kBefore);
  std::filesystem::create_symlink("real/target.dat", "link.dat");
  Open("LINK.DAT", "link.dat");
  RunMenu(ChangeSiO2({}));
  EXPECT_TRUE(std::filesystem::is_symlink("link.dat"));
  EXPECT_EQ(std::filesystem::read_symlink("link.dat"), "real/target.dat");
  EXPECT_EQ(ReadFile("real/target.dat"), kAfter);
  EXPECT_EQ(EntriesIn("."), 2);
  EXPECT_EQ(EntriesIn("real"), 1);
}

// Another program changed the open data file (an import into it replaces it; an editor may
// write it in place): the update writes what is in memory beside it and says so, and the
// other program's file stays.
TEST_F(FileUpdateTest, AFileAnotherProgramChangedIsKeptAndTheSamplesGoBesideIt) {
  const std::string other = kBefore + "\"ANOTHER\"\r\n" + kBefore.substr(kBefore.find("\"48.21"));
  for (bool inPlace : {false, true}) {
    SCOPED_TRACE(inPlace ? "written in place" : "replaced");
    StartAfresh();
    Open();
    if (inPlace) {
      std::ofstream(std::filesystem::path("ka.dat"), std::ios::binary | std::ios::app)
          << other.substr(kBefore.size());
    } else {
      WriteFile("new.dat", other);
      std::filesystem::rename("new.dat", "ka.dat");
    }
    RunMenu(ChangeSiO2({}));
    EXPECT_EQ(Text(13, 24, 34), "║ FILE CHANGED : SEE .SAVED FILE ║");
    EXPECT_EQ(platform::AttributeAt(13, 30), kInverseAttribute);
    EXPECT_EQ(ReadFile("ka.dat"), other);
    EXPECT_EQ(ReadFile("KA.DAT.SAVED"), kAfter);
    EXPECT_TRUE(sampleFile.unsavedChanges);
  }
}

TEST_F(FileUpdateTest, TheProgramsOwnUpdatesAreNoChangeOfAnotherProgram) {
  Open();
  RunMenu(ChangeSiO2({kEnter}).Type("KA-1").Keys({kEnter}).Type("48.21").Keys({kEnter, kEsc}));
  EXPECT_EQ(ReadFile("ka.dat"), kBefore);
  EXPECT_EQ(EntriesIn("."), 1);
}

}  // namespace
