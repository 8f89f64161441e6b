// SPDX-License-Identifier: MIT
#include "datafile/printer_guard.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "datafile/load_data_file.h"
#include "platform/errors.h"
#include "platform/headless/headless.h"
#include "platform/printer.h"
#include "testing/menu_test_support.h"

namespace {

const std::string kDataFile =
    "1\r\n\"KA-1\"\r\n\"48.21\"\r\n\"1.52\"\r\n\"7.10\"\r\n\"*\"\r\n\"13.90\"\r\n\"0.31\"\r\n"
    "\"13.80\"\r\n\"11.60\"\r\n\"1.41\"\r\n\"0.52\"\r\n\"0.02\"\r\n\"0.10\"\r\n\"98.49\"\r\n";

class PrinterGuardTest : public MenuFileTest {};

// At the start: a file that reads as a data file, which every job would be added to, and a
// folder name that is no folder are refused; anything else is tried when the first job comes.
TEST_F(PrinterGuardTest, DataFilesAndMissingFoldersAreRefusedAtTheStart) {
  WriteFile("KALDA.DAT", kDataFile);
  WriteFile("lp", kDataFile);
  WriteFile("PRINTS", "jobs of an earlier run\r\n");
  WriteFile("EMPTY", "");
  std::filesystem::create_directory("jobs");
  struct Case {
    const char* destination;
    const char* refusal;
  };
  const Case cases[] = {
      {"KALDA.DAT", "--printer=KALDA.DAT: a data file, which print jobs would damage"},
      {"./KALDA.DAT", "--printer=./KALDA.DAT: a data file, which print jobs would damage"},
      {"jobs/", ""},
      {"job/", "--printer=job/: no such folder"},
      {"jobs", ""},
      {"PRINTS", ""},
      {"EMPTY", ""},
      {"NEW.TXT", ""},
      {"/dev/null", ""},
      {"lp", ""},  // the spooler, not the file of that name
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.destination);
    EXPECT_EQ(PrinterDestinationRefusal(c.destination), c.refusal);
  }
}

// A printer file that becomes the open data file later (named in another letter case here)
// takes no job: the file stays as it is, and the failure goes to the printer-error trap.
TEST_F(PrinterGuardTest, OpenDataFileRefusesEveryPrintJob) {
  WriteFile("k.dat", kDataFile);
  platform::SetPrinterDestination("k.dat");
  LoadDataFile("K.DAT", kDataFile);
  platform::BeginJob(platform::JobKind::kText);
  try {
    platform::WriteLine("Sample   KA-1");
    FAIL() << "the data file should be refused as the printer";
  } catch (const platform::IoError& e) {
    EXPECT_EQ(e.number, platform::kAccessError);
  }
  platform::AbandonJob();
  EXPECT_EQ(ReadFile("k.dat"), kDataFile);
  ASSERT_EQ(platform::PrinterNotes().size(), 1u);
  EXPECT_EQ(platform::PrinterNotes()[0],
            "printing to k.dat failed: is the open data file, which print jobs would damage");
}

}  // namespace
