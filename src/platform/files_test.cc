// SPDX-License-Identifier: MIT
#include "platform/files.h"
#include "platform/outputs.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/headless/headless.h"

namespace {

namespace fs = std::filesystem;

// A fresh folder that is the current directory for the test, so that names resolve in it.
class FilesTest : public testing::Test {
 protected:
  void SetUp() override {
    platform::ResetHeadless();
    char pattern[] = "/tmp/kaldorix-files-XXXXXX";
    folder_ = mkdtemp(pattern);
    previous_ = fs::current_path();
    fs::current_path(folder_);
  }
  void TearDown() override {
    platform::ResetHeadless();
    fs::current_path(previous_);
    fs::remove_all(folder_);
  }
  static void Make(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  fs::path folder_, previous_;
};

TEST_F(FilesTest, NamesResolvePartByPartIgnoringCase) {
  fs::create_directories("Data/Sub");
  Make("Data/KalDat.dat", "x");
  Make("Data/Sub/a.dat", "y");
  Make("both.dat", "lower");
  Make("BOTH.DAT", "upper");
  struct Case {
    const char* name;
    const char* path;
  };
  const Case cases[] = {
      {"DATA\\KALDAT.DAT", "Data/KalDat.dat"},
      {"data/kaldat.dat", "Data/KalDat.dat"},
      {"DATA\\SUB\\A.DAT", "Data/Sub/a.dat"},
      {"BOTH.DAT", "BOTH.DAT"},  // an exact match wins
      {"both.dat", "both.dat"},
      {"Both.Dat", "both.dat"},  // otherwise the first entry that matches: either is right
      {"DATA\\NEW.DAT", "Data/NEW.DAT"},
      {"NOPE\\X.DAT", "NOPE/X.DAT"},
      {"KALD.DAT   ", "KALD.DAT"},
      {"C:\\X.DAT", "C:/X.DAT"},
      // A path that exists as written stays as written; empty parts go.
      {"Data/Sub/../KalDat.dat", "Data/Sub/../KalDat.dat"},
      {"Data//KalDat.dat", "Data/KalDat.dat"},
      {"Data/Sub/", "Data/Sub"},
      {"DATA/SUB/../KALDAT.DAT", "Data/Sub/../KalDat.dat"},
  };
  std::vector<std::string> names;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = platform::ResolveName(c.name);
    if (std::string(c.name) == "Both.Dat")
      EXPECT_TRUE(path == "both.dat" || path == "BOTH.DAT") << path;
    else
      EXPECT_EQ(path, c.path);
    names.push_back(c.name);
  }
  // All at once, each folder read once: the same paths, the first match included.
  std::vector<std::string> paths;
  for (const std::string& name : names) paths.push_back(platform::ResolveName(name));
  EXPECT_EQ(platform::ResolveNames(names), paths);
}

TEST_F(FilesTest, OnlyRegularVisibleFilesExist) {
  fs::create_directory("FOLDER");
  Make(".hidden", "x");
  Make("REAL.DAT", "x");
  fs::create_symlink("REAL.DAT", "LINK.DAT");
  EXPECT_TRUE(platform::FileExists("real.dat"));
  EXPECT_TRUE(platform::FileExists("LINK.DAT"));
  EXPECT_FALSE(platform::FileExists("FOLDER"));
  EXPECT_FALSE(platform::FileExists(".HIDDEN"));
  EXPECT_FALSE(platform::FileExists("MISSING.DAT"));
  EXPECT_FALSE(platform::FileExists(""));
}

TEST_F(FilesTest, SystemErrorsCarryTheirNumbers) {
  fs::create_directory("FOLDER");
  Make("PLAIN.DAT", "x");
  struct Case {
    const char* name;
    int number;
  };
  const std::string longName(300, 'N');
  const std::string longPath = "A/" + std::string(5000, 'B');
  const Case cases[] = {{"MISSING.DAT", platform::kPathNotFound},
                        {"NODIR\\X.DAT", platform::kPathNotFound},
                        {"PLAIN.DAT\\X.DAT", platform::kPathNotFound},  // a file as a folder
                        {longName.c_str(), platform::kPathNotFound},
                        {longPath.c_str(), platform::kPathNotFound},
                        {"FOLDER", platform::kAccessError}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      platform::ReadWholeFile(c.name);
      ADD_FAILURE() << "read";
    } catch (const platform::IoError& e) {
      EXPECT_EQ(e.number, c.number);
    }
  }
}

TEST_F(FilesTest, ReplaceKeepsPermissionsAndLinksAndLeavesNoTempFile) {
  fs::create_directory("real");
  Make("real/DATA.DAT", "old");
  chmod("real/DATA.DAT", 0640);
  fs::create_symlink("real/DATA.DAT", "LINK.DAT");
  platform::ReplaceFile("link.dat", "new");
  EXPECT_TRUE(fs::is_symlink("LINK.DAT"));
  EXPECT_EQ(Read("real/DATA.DAT"), "new");
  EXPECT_EQ(fs::status("real/DATA.DAT").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(std::distance(fs::directory_iterator("real"), fs::directory_iterator()), 1);
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 2);
}

TEST_F(FilesTest, ReplaceRefusesWhatIsNotARegularFileAndFollowsDanglingLinks) {
  ASSERT_EQ(mkfifo("PIPE.DAT", 0600), 0);
  fs::create_directory("FOLDER");
  for (const char* name : {"PIPE.DAT", "FOLDER"}) {
    SCOPED_TRACE(name);
    try {
      platform::ReplaceFile(name, "1\r\n");
      ADD_FAILURE() << "replaced";
    } catch (const platform::IoError& e) {
      EXPECT_EQ(e.number, platform::kAccessError);
    }
  }
  EXPECT_TRUE(fs::is_fifo("PIPE.DAT"));

  // Writing through a link whose target does not exist yet makes the target.
  fs::create_directory("real");
  fs::create_symlink("real/NEW.DAT", "NEW.DAT");
  platform::ReplaceFile("NEW.DAT", "1\r\n");
  EXPECT_TRUE(fs::is_symlink("NEW.DAT"));
  EXPECT_EQ(Read("real/NEW.DAT"), "1\r\n");
  // One whose target folder is missing is a path that is not found.
  fs::create_symlink("missing/X.DAT", "LOST.DAT");
  try {
    platform::ReplaceFile("LOST.DAT", "1\r\n");
    ADD_FAILURE() << "replaced";
  } catch (const platform::IoError& e) {
    EXPECT_EQ(e.number, platform::kPathNotFound);
  }
  EXPECT_TRUE(fs::is_symlink("LOST.DAT"));
}

// As the kernel with fs.protected_symlinks: a link in a sticky folder that everyone may write
// is followed only when the caller or the folder's owner owns it.
TEST_F(FilesTest, ALinkOfAnotherUserInASharedFolderIsNotFollowed) {
  if (geteuid() != 0) GTEST_SKIP() << "giving files to other users needs root";
  constexpr uid_t kFolderOwner = 4242, kStranger = 4343;
  struct Case {
    const char* name;
    mode_t folderMode;
    uid_t linkOwner;
    bool followed;
  };
  const Case cases[] = {
      {"a stranger's link in a shared folder", 01777, kStranger, false},
      {"the folder owner's link", 01777, kFolderOwner, true},
      {"the caller's link", 01777, 0, true},
      {"a stranger's link in a folder without the sticky bit", 0777, kStranger, true},
      {"a stranger's link in a sticky folder only its owner may write", 01755, kStranger, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all("shared");
    fs::create_directory("shared");
    ASSERT_EQ(chown("shared", kFolderOwner, kFolderOwner), 0);
    ASSERT_EQ(chmod("shared", c.folderMode), 0);
    Make("TARGET.TXT", "the caller's file");
    fs::create_symlink("../TARGET.TXT", "shared/LINK");
    ASSERT_EQ(lchown("shared/LINK", c.linkOwner, c.linkOwner), 0);
    for (bool inPieces : {false, true}) {
      try {
        if (inPieces) {
          platform::OutputFile output = platform::BeginOutput("shared/LINK");
          platform::WriteOutput(output, "new", 3);
          platform::FinishOutput(output);
        } else {
          platform::ReplaceFile("shared/LINK", "new");
        }
        EXPECT_TRUE(c.followed) << "written through the link";
      } catch (const platform::IoError& e) {
        EXPECT_FALSE(c.followed) << e.what();
        EXPECT_EQ(e.number, platform::kAccessError);
      }
      EXPECT_EQ(Read("TARGET.TXT"), c.followed ? "new" : "the caller's file");
      EXPECT_TRUE(fs::is_symlink("shared/LINK"));
    }
  }
}

TEST_F(FilesTest, ReplaceLeavesAWriteProtectedFileAlone) {
  if (geteuid() == 0) GTEST_SKIP() << "root may write any file";
  Make("LOCKED.DAT", "old");
  chmod("LOCKED.DAT", 0444);
  try {
    platform::ReplaceFile("LOCKED.DAT", "new");
    ADD_FAILURE() << "replaced";
  } catch (const platform::IoError& e) {
    EXPECT_EQ(e.number, platform::kAccessError);
  }
  EXPECT_EQ(Read("LOCKED.DAT"), "old");
}

TEST_F(FilesTest, DiskFullLeavesTheOldFileIntactOnReplaceButPartialOnWrite) {
  Make("DATA.DAT", "old contents");
  platform::FailWritesAfter(3);
  try {
    platform::ReplaceFile("DATA.DAT", "new contents");
    ADD_FAILURE() << "replaced";
  } catch (const platform::IoError& e) {
    EXPECT_EQ(e.number, platform::kDiskFull);
  }
  EXPECT_EQ(Read("DATA.DAT"), "old contents");
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);

  platform::FailWritesAfter(3);
  EXPECT_THROW(platform::WriteWholeFile("OUT.TXT", "new contents"), platform::IoError);
  EXPECT_EQ(Read("OUT.TXT"), "new");
  platform::FailWritesAfter(-1);
  platform::WriteWholeFile("OUT.TXT", "again");
  EXPECT_EQ(Read("OUT.TXT"), "again");
}

TEST_F(FilesTest, ReadRefusesWhatIsNotARegularFileWithoutWaitingForAWriter) {
  ASSERT_EQ(mkfifo("PIPE.DAT", 0600), 0);
  struct Case {
    const char* name;
    int number;
  };
  const Case cases[] = {{"PIPE.DAT", platform::kAccessError},
                        {"/dev/zero", platform::kAccessError}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      platform::ReadWholeFile(c.name);  // a FIFO without a writer would block here for ever
      ADD_FAILURE() << "read";
    } catch (const platform::IoError& e) {
      EXPECT_EQ(e.number, c.number);
    }
  }
  // Read as a stream, a FIFO nobody writes to is an empty input.
  EXPECT_EQ(platform::ReadWholeFile("PIPE.DAT", 100, platform::ReadFrom::kFileOrStream), "");
}

TEST_F(FilesTest, ReadStopsPastItsLimit) {
  Make("BIG.DAT", std::string(101, 'x'));
  Make("FULL.DAT", std::string(100, 'x'));
  EXPECT_EQ(platform::ReadWholeFile("FULL.DAT", 100).size(), 100u);
  struct Case {
    const char* name;
    platform::ReadFrom from;
  };
  const Case cases[] = {{"BIG.DAT", platform::ReadFrom::kRegularFile},
                        {"/dev/zero", platform::ReadFrom::kFileOrStream}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      platform::ReadWholeFile(c.name, 100, c.from);
      ADD_FAILURE() << "read";
    } catch (const platform::IoError& e) {
      EXPECT_EQ(e.number, platform::kTooLarge);
    }
  }
}

TEST_F(FilesTest, WritingToAFifoNobodyReadsFailsAtOnce) {
  ASSERT_EQ(mkfifo("PIPE.TXT", 0600), 0);
  EXPECT_THROW(platform::WriteWholeFile("PIPE.TXT", "text"), platform::IoError);
}

// The hidden files in the current folder, beside the visible ones a test made.
int HiddenFileCount() {
  int count = 0;
  for (const auto& entry : fs::directory_iterator("."))
    if (entry.path().filename().string()[0] == '.') ++count;
  return count;
}

TEST_F(FilesTest, NoTempFileOutlivesTheNextReplaceAfterAKill) {
  Make("DATA.DAT", "old");
  Make(".DATA.DAT.mine", "a hidden file of the user's");
  for (int kill = 0; kill < 3; ++kill) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Every write is interrupted for ever: the save stays inside its write until killed.
      platform::FailWritesAfter(0, EINTR);
      platform::ReplaceFile("DATA.DAT", std::string(4096, 'x'));
      _exit(0);
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (HiddenFileCount() < 2 + kill && std::chrono::steady_clock::now() < deadline)
      usleep(1000);
    ::kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
  }
  ASSERT_EQ(HiddenFileCount(), 4);  // three left by the kills
  EXPECT_EQ(Read("DATA.DAT"), "old");
  platform::ReplaceFile("data.dat", "new");
  EXPECT_EQ(Read("DATA.DAT"), "new");
  EXPECT_EQ(HiddenFileCount(), 1);
  EXPECT_EQ(Read(".DATA.DAT.mine"), "a hidden file of the user's");
}

// A new file under a free name (a recovery file) is written beside the file it is named after:
// what a kill leaves of it goes with that file's next replacement.
TEST_F(FilesTest, NoTempFileOfAKilledNewFileOutlivesTheNextReplaceOfItsFile) {
  Make("DATA.DAT", "old");
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    platform::FailWritesAfter(0, EINTR);
    platform::CreateFirstFreeFile("DATA.DAT", {"DATA.DAT.SAVED"}, std::string(4096, 'x'));
    _exit(0);
  }
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (HiddenFileCount() < 1 && std::chrono::steady_clock::now() < deadline) usleep(1000);
  ::kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_EQ(HiddenFileCount(), 1);
  platform::ReplaceFile("DATA.DAT", "new");
  EXPECT_EQ(HiddenFileCount(), 0);
  EXPECT_FALSE(fs::exists("DATA.DAT.SAVED"));
}

TEST_F(FilesTest, ReplaceFlushesTheFolderAfterTheRename) {
  fs::create_directory("Sub");
  Make("Sub/DATA.DAT", "old");
  platform::ReplaceFile("SUB\\DATA.DAT", "new");
  std::vector<std::string> synced = platform::SyncedPaths();
  ASSERT_FALSE(synced.empty());
  EXPECT_EQ(synced.back(), fs::canonical("Sub").string());
}

// Outputs finished together take their places as one by one, with one flush of the file
// system and one of each folder; a stream among them is only closed, and a temp file left by
// a killed writer of one of them goes.
TEST_F(FilesTest, OutputsFinishedTogetherShareTheirFlushes) {
  fs::create_directory("A");
  fs::create_directory("B");
  Make("A/ONE.TXT", "old");
  Make("A/.TWO.TXT.kaldorix-999999999-abcdef", "left by a killed writer");
  fs::last_write_time("A/.TWO.TXT.kaldorix-999999999-abcdef",
                      fs::file_time_type::clock::now() - std::chrono::hours(1));
  std::vector<platform::OutputFile> files;
  for (const char* name : {"a/one.txt", "A/TWO.TXT", "B/THREE.TXT", "/dev/null"}) {
    files.push_back(platform::BeginOutput(name));
    platform::WriteOutput(files.back(), name, std::strlen(name));
  }
  platform::ResetHeadless();
  const std::vector<std::optional<platform::IoError>> failures = platform::FinishOutputs(files);
  ASSERT_EQ(failures.size(), 4u);
  for (const auto& failure : failures) EXPECT_FALSE(failure);
  EXPECT_EQ(Read("A/ONE.TXT"), "a/one.txt");
  EXPECT_EQ(Read("A/TWO.TXT"), "A/TWO.TXT");
  EXPECT_EQ(Read("B/THREE.TXT"), "B/THREE.TXT");
  EXPECT_EQ(std::distance(fs::directory_iterator("A"), {}), 2);  // no temp file is left
  EXPECT_EQ(platform::SyncedPaths(),
            (std::vector<std::string>{"file system", fs::canonical("A").string(),
                                      fs::canonical("B").string()}));
}

TEST_F(FilesTest, SameFileSeesThroughSpellingsAndPaths) {
  fs::create_directory("Sub");
  Make("Sub/Data.dat", "x");
  Make("OTHER.DAT", "x");
  EXPECT_TRUE(platform::SameFile("SUB\\DATA.DAT", "sub/../Sub/data.dat"));
  EXPECT_TRUE(platform::SameFile("SUB\\DATA.DAT", (folder_ / "Sub/Data.dat").string()));
  EXPECT_FALSE(platform::SameFile("SUB\\DATA.DAT", "OTHER.DAT"));
  EXPECT_FALSE(platform::SameFile("SUB\\DATA.DAT", "MISSING.DAT"));
}

}  // namespace
