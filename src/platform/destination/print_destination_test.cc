// SPDX-License-Identifier: MIT
#include "platform/destination/print_destination.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/errors.h"
#include "platform/headless/headless.h"

namespace platform::destination {
namespace {

class PrintDestinationTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetHeadless();
    char pattern[] = "/tmp/kaldorix-printer-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    printer_.name = folder_;
  }
  void TearDown() override {
    AbandonJob(printer_);
    std::filesystem::remove_all(folder_);
  }

  std::string Read(const std::string& name) const {
    std::ifstream in(folder_ + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_))
      names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  void Print(JobKind kind, std::initializer_list<const char*> lines) {
    BeginJob(printer_, kind);
    for (const char* line : lines) WriteLine(printer_, line);
    EndJob(printer_);
  }

  std::string folder_;
  PrintDestination printer_;
};

TEST_F(PrintDestinationTest, FolderGetsOneNumberedFilePerJobWithItsLinesInCrLf) {
  Print(JobKind::kText, {"Sample   A", "", "\xC9\xCD"});
  Print(JobKind::kPostScript, {"newpath", "showpage"});
  Bitmap picture;
  picture.Set(0, 0, 1);
  picture.Set(639, 199, 1);
  BeginJob(printer_, JobKind::kPicture);
  WritePicture(printer_, picture);
  EndJob(printer_);
  EXPECT_EQ(Files(), (std::vector<std::string>{"PRN00001.TXT", "PRN00002.PS", "PRN00003.PNG"}));
  EXPECT_EQ(Read("PRN00001.TXT"), "Sample   A\r\n\r\n\xC9\xCD\r\n");
  EXPECT_EQ(Read("PRN00002.PS"), "newpath\r\nshowpage\r\n");
  EXPECT_TRUE(DecodePng(Read("PRN00003.PNG")) == picture);
}

TEST_F(PrintDestinationTest, JobThatPrintsNothingLeavesNoFile) {
  Print(JobKind::kText, {});
  BeginJob(printer_, JobKind::kText);
  EndPage(printer_);
  AbandonJob(printer_);
  EXPECT_TRUE(Files().empty());
}

TEST_F(PrintDestinationTest, AbandonedJobWhoseFirstLineFailedLeavesNoFile) {
  BeginJob(printer_, JobKind::kText);
  FailWritesAfter(0, ENOSPC, 1);
  EXPECT_THROW(WriteLine(printer_, "first"), IoError);
  AbandonJob(printer_);
  EXPECT_TRUE(Files().empty());
  Print(JobKind::kText, {"next"});
  EXPECT_EQ(Files(), std::vector<std::string>{"PRN00001.TXT"});
}

TEST_F(PrintDestinationTest, NumbersFollowTheHighestJobFileOfAnyKindAndCase) {
  std::ofstream(folder_ + "/PRN00007.TXT") << "old";
  std::ofstream(folder_ + "/prn00009.ps") << "old";
  std::ofstream(folder_ + "/PRN00012.TXT.BAK") << "not a job file";
  std::ofstream(folder_ + "/PRN00011.DAT") << "not a job file";
  std::ofstream(folder_ + "/PRNX0099.TXT") << "not a job file";
  Print(JobKind::kText, {"new"});
  EXPECT_EQ(Read("PRN00010.TXT"), "new\r\n");
  EXPECT_EQ(Read("PRN00007.TXT"), "old");
}

TEST_F(PrintDestinationTest, FailedLineIsCutBackSoThatWritingItAgainDoublesNothing) {
  BeginJob(printer_, JobKind::kText);
  WriteLine(printer_, "first");
  FailWritesAfter(3, ENOSPC, 1);  // "sec" goes, then the disk is full once
  try {
    WriteLine(printer_, "second");
    FAIL() << "the write should fail";
  } catch (const IoError& e) {
    EXPECT_EQ(e.number, kDiskFull);
  }
  EXPECT_EQ(Read("PRN00001.TXT"), "first\r\n");  // an abort keeps the whole lines before
  WriteLine(printer_, "second");
  WriteLine(printer_, "third");
  EndJob(printer_);
  EXPECT_EQ(Read("PRN00001.TXT"), "first\r\nsecond\r\nthird\r\n");
}

TEST_F(PrintDestinationTest, FolderThatIsGoneFailsAtTheFirstLineAndMayBeRetried) {
  printer_.name = folder_ + "/spool";
  std::filesystem::create_directory(printer_.name);
  Print(JobKind::kText, {"one"});
  std::filesystem::remove_all(printer_.name);
  BeginJob(printer_, JobKind::kText);
  try {
    WriteLine(printer_, "two");
    FAIL() << "the write should fail";
  } catch (const IoError& e) {
    EXPECT_EQ(e.number, kPathNotFound);
  }
  std::filesystem::create_directory(printer_.name);
  WriteLine(printer_, "two");
  EndJob(printer_);
  EXPECT_EQ(Read("spool/PRN00001.TXT"), "two\r\n");
}

TEST_F(PrintDestinationTest, FileDestinationCollectsEveryJobAndIsCutBackToo) {
  printer_.name = folder_ + "/printer.out";
  Print(JobKind::kText, {"one"});
  BeginJob(printer_, JobKind::kText);
  FailWritesAfter(1, ENOSPC, 1);
  EXPECT_THROW(WriteLine(printer_, "two"), IoError);
  EXPECT_EQ(Read("printer.out"), "one\r\n");
  WriteLine(printer_, "two");
  EndJob(printer_);
  EXPECT_EQ(Read("printer.out"), "one\r\ntwo\r\n");
}

TEST_F(PrintDestinationTest, FullDeviceIsAPrinterFailure) {
  printer_.name = "/dev/full";
  BeginJob(printer_, JobKind::kText);
  try {
    WriteLine(printer_, "line");
    FAIL() << "the write should fail";
  } catch (const IoError& e) {
    EXPECT_EQ(e.number, kDiskFull);
  }
}

TEST_F(PrintDestinationTest, PipeWithoutReaderIsADeviceTimeOut) {
  std::string fifo = folder_ + "/lp0";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  printer_.name = fifo;
  BeginJob(printer_, JobKind::kText);
  try {
    WriteLine(printer_, "line");
    FAIL() << "the write should fail";
  } catch (const IoError& e) {
    EXPECT_EQ(e.number, kDeviceTimeout);
  }
}

// A device that stops taking bytes in the middle of a line: after the time limit the line
// fails; once the device takes bytes again, the same line sends only what it had not sent.
TEST_F(PrintDestinationTest, DeviceThatTakesNothingTimesOutAndTheRetrySendsOnlyTheRest) {
  std::string fifo = folder_ + "/lp0";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  printer_.name = fifo;
  printer_.timeLimitMs = 50;
  const std::string line(200000, 'x');  // more than a pipe holds
  BeginJob(printer_, JobKind::kText);
  WriteLine(printer_, "head");
  try {
    WriteLine(printer_, line);
    FAIL() << "the write should time out";
  } catch (const IoError& e) {
    EXPECT_EQ(e.number, kDeviceTimeout);
  }
  std::string received;
  auto drain = [&] {
    char buffer[65536];
    ssize_t n;
    while ((n = read(reader, buffer, sizeof buffer)) > 0) received.append(buffer, n);
  };
  for (int attempt = 0; attempt < 100; ++attempt) {
    drain();
    try {
      WriteLine(printer_, line);
      break;
    } catch (const IoError&) {
    }
  }
  EndJob(printer_);
  drain();
  close(reader);
  EXPECT_EQ(received, "head\r\n" + line + "\r\n");
}

// A name ending in "/" is meant as a folder: unless it is one, the program refuses it at its
// start, before it could become a file that collects every job.
TEST_F(PrintDestinationTest, NameEndingInASlashMustBeAFolder) {
  std::ofstream(folder_ + "/file") << "x";
  struct Case {
    std::string destination;
    std::string problem;
  };
  const Case cases[] = {
      {folder_ + "/", ""},
      {folder_, ""},
      {folder_ + "/prints", ""},  // a file that collects the jobs, said at the end
      {folder_ + "/prints/", "--printer=" + folder_ + "/prints/: no such folder"},
      {folder_ + "/file/", "--printer=" + folder_ + "/file/: not a folder"},
      {"lp", ""},
      {"lp:queue/", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.destination);
    EXPECT_EQ(PrinterDestinationProblem(c.destination), c.problem);
  }
}

// The notes for the end of the program: why printing failed, each reason once with its
// destination, and the file that collected jobs; nothing for a folder or a device that worked.
TEST_F(PrintDestinationTest, NotesSayWhyPrintingFailedAndWhichFileCollectedTheJobs) {
  Print(JobKind::kText, {"one"});
  EXPECT_TRUE(Notes(printer_).empty());

  PrintDestination full;
  full.name = "/dev/full";
  BeginJob(full, JobKind::kText);
  EXPECT_THROW(WriteLine(full, "line"), IoError);
  EXPECT_THROW(WriteLine(full, "line"), IoError);  // the retry fails the same way
  AbandonJob(full);
  EXPECT_EQ(Notes(full),
            std::vector<std::string>{"printing to /dev/full failed: No space left on device"});

  PrintDestination file;
  file.name = folder_ + "/prints";
  BeginJob(file, JobKind::kText);
  WriteLine(file, "one");
  EndJob(file);
  EXPECT_EQ(Notes(file), std::vector<std::string>{"print jobs were added to the file " + file.name +
                                                  ", which is not a folder"});
}

// A file destination that is the open data file, under any name that leads to it, takes no
// job: the jobs would be added to the data file and spoil it.
TEST_F(PrintDestinationTest, OpenDataFileIsNeverAPrinterFile) {
  const std::string data = folder_ + "/KALDA.DAT";
  const std::string contents = "1\r\n\"A\"\r\n";
  std::ofstream(data, std::ios::binary) << contents;
  std::filesystem::create_symlink(data, folder_ + "/link");
  for (const std::string& name : {data, folder_ + "/link"}) {
    SCOPED_TRACE(name);
    PrintDestination printer;
    printer.name = name;
    printer.dataFile = data;
    BeginJob(printer, JobKind::kText);
    try {
      WriteLine(printer, "Sample   A");
      FAIL() << "the data file should be refused";
    } catch (const IoError& e) {
      EXPECT_EQ(e.number, kAccessError);
    }
    AbandonJob(printer);
    EXPECT_EQ(Read("KALDA.DAT"), contents);
    EXPECT_EQ(Notes(printer), std::vector<std::string>{"printing to " + name +
                                                       " failed: is the open data file, which "
                                                       "print jobs would damage"});
  }
  printer_.name = folder_ + "/other.out";
  printer_.dataFile = data;
  Print(JobKind::kText, {"x"});
  EXPECT_EQ(Read("other.out"), "x\r\n");
}

}  // namespace
}  // namespace platform::destination
