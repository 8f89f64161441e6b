// SPDX-License-Identifier: MIT
#include "shell/batch_table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/keys.h"
#include "shell/program_state.h"
#include "testing/batch_run.h"
#include "testing/menu_test_support.h"

namespace {

const std::string kExamples = std::string(KALDORIX_TEST_DATA) + "/../../examples/";

int LineCount(const std::string& text) {
  int lines = 0;
  for (char c : text) lines += c == '\n';
  return lines;
}

class BatchTableTest : public MenuFileTest {
 protected:
  static Outcome Run(const std::vector<std::string>& arguments) {
    ResetProgramState();
    return RunBatch(arguments);
  }

  // The job file that menu entry 6 (with the sample name) or 7 prints into the folder.
  std::string InteractiveJob(const std::string& dataFile, const std::string& sample) {
    StartAfresh();
    std::filesystem::copy_file(dataFile, "DATA.DAT");
    platform::SetPrinterDestination(".");
    Script script;
    script.Keys({kEnter}).Type("DATA.DAT").Keys({kEnter});
    for (int i = 1; i < (sample.empty() ? 7 : 6); ++i) script.Keys({kDown});
    script.Keys({kEnter});
    if (!sample.empty()) script.Type(sample).Keys({kEnter});
    RunMenu(script);
    EXPECT_EQ(platform::QueuedKeyCount(), 0);
    return ReadFile("PRN00001.TXT");
  }
};

TEST_F(BatchTableTest, WritesTheBytesOfTheJobFilesOfEntries6And7) {
  struct Case {
    const char* example;
    const char* sample;  // "" for every sample
  };
  const Case cases[] = {{"KALDA.DAT", ""}, {"KALDB.DAT", ""}, {"KALDA.DAT", "cumm-01"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.example) + " " + c.sample);
    const std::string expected = InteractiveJob(kExamples + c.example, c.sample);
    ASSERT_EQ(LineCount(expected) % 66, 0);
    ASSERT_GE(LineCount(expected), 66);
    std::vector<std::string> words = {"table", "data.dat", "--output", "tables.txt"};
    if (*c.sample) words.insert(words.end(), {"--sample", c.sample});
    EXPECT_EQ(Run(words).status, 0);
    EXPECT_EQ(ReadFile("tables.txt"), expected);
    words.resize(2);
    if (*c.sample) words.push_back(std::string("--sample=") + c.sample);
    Outcome toStdout = Run(words);
    EXPECT_EQ(toStdout.status, 0);
    EXPECT_EQ(toStdout.out, expected);
    EXPECT_EQ(toStdout.err, "");
  }
}

TEST_F(BatchTableTest, FileWithoutSamplesWritesNothing) {
  WriteFile("EMPTY.DAT", "1\r\n");
  Outcome outcome = Run({"table", "EMPTY.DAT"});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.out, "");
  EXPECT_EQ(outcome.err, "");
  // An output file is emptied: the tables of an earlier run do not stay behind.
  std::filesystem::copy_file(kExamples + "KALDA.DAT", "DATA.DAT");
  ASSERT_EQ(Run({"table", "DATA.DAT", "--output", "out.txt"}).status, 0);
  ASSERT_NE(ReadFile("out.txt"), "");
  EXPECT_EQ(Run({"table", "EMPTY.DAT", "--output", "out.txt"}).status, 0);
  EXPECT_EQ(ReadFile("out.txt"), "");
}

TEST_F(BatchTableTest, FailuresAreOneLineAndTheirStatus) {
  std::filesystem::copy_file(kExamples + "KALDA.DAT", "DATA.DAT");
  struct Case {
    std::vector<std::string> words;
    int status;
    const char* message;
  };
  const Case cases[] = {
      {{"table"}, 1, "kaldorix table: no data file named\n"},
      {{"table", "DATA.DAT", "--sample", "NOPE"},
       1,
       "kaldorix table: DATA.DAT: no sample named NOPE\n"},
      {{"table", "DATA.DAT", "--sample"}, 1, "kaldorix table: --sample needs a value\n"},
      {{"table", "DATA.DAT", "--method", "1"}, 1, "kaldorix table: unknown option --method\n"},
      {{"table", "DATA.DAT", "OTHER.DAT"}, 1, "kaldorix table: one data file only\n"},
      {{"table", "DATA.DAT", "--output", "data.dat"},
       1,
       "kaldorix table: data.dat: refused: the data file itself\n"},
      {{"table", "MISSING.DAT"}, 2, "kaldorix table: MISSING.DAT: no such file or folder\n"},
      {{"table", "DATA.DAT", "--output", "no/such/folder/out.txt"},
       2,
       "kaldorix table: no/such/folder/out.txt: no such file or folder\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Outcome outcome = Run(c.words);
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, c.message);
  }
  EXPECT_EQ(ReadFile("DATA.DAT"), ReadFile(kExamples + "KALDA.DAT"));
}

}  // namespace
