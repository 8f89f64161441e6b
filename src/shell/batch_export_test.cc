// SPDX-License-Identifier: MIT
#include "shell/batch_commands.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/keys.h"
#include "shell/command_line.h"
#include "shell/program_state.h"
#include "testing/batch_run.h"
#include "testing/menu_test_support.h"

namespace {

const std::string kExamples = std::string(KALDORIX_TEST_DATA) + "/../../examples/";

class BatchExportTest : public MenuFileTest {
 protected:
  static Outcome Run(const std::vector<std::string>& arguments) { return RunBatch(arguments); }

  // The file that menu entries 1 and 9 write for the data file and method, from a fresh
  // program.
  std::string InteractiveExport(const std::string& dataFile, int method) {
    std::filesystem::copy_file(dataFile, "DATA.DAT");
    Script script;
    script.Keys({kEnter}).Type("DATA.DAT").Keys({kEnter});
    for (int i = 1; i < 9; ++i) script.Keys({kDown});
    script.Keys({kEnter, '0' + method}).Type("OUT.TXT").Keys({kEnter});
    RunMenu(script);
    EXPECT_EQ(platform::QueuedKeyCount(), 0);
    return ReadFile("OUT.TXT");
  }
};

// One example file under one method.
class BatchExportOfExampleTest : public BatchExportTest,
                                 public testing::WithParamInterface<std::tuple<const char*, int>> {
};

TEST_P(BatchExportOfExampleTest, WritesTheBytesOfTheInteractiveExport) {
  const auto [example, method] = GetParam();
  const std::string expected = InteractiveExport(kExamples + example, method);
  ASSERT_GT(expected.size(), 1000u);
  ResetProgramState();
  const std::string m = std::to_string(method);
  EXPECT_EQ(Run({"export", "data.dat", "--method", m, "--output", "batch.txt"}).status, 0);
  EXPECT_EQ(ReadFile("batch.txt"), expected);
  ResetProgramState();
  Outcome toStdout = Run({"export", "--method=" + m, "DATA.DAT"});
  EXPECT_EQ(toStdout.status, 0);
  EXPECT_EQ(toStdout.out, expected);
  EXPECT_EQ(toStdout.err, "");
}

INSTANTIATE_TEST_SUITE_P(EveryMethod, BatchExportOfExampleTest,
                         testing::Combine(testing::Values("KALDA.DAT", "KALDB.DAT"),
                                          testing::Range(1, 6)),
                         [](const auto& test) {
                           return std::string(std::get<0>(test.param)).substr(0, 5) + "Method" +
                                  std::to_string(std::get<1>(test.param));
                         });

TEST_F(BatchExportTest, FailuresGiveOneLineAndAStatusAndNoOutputFile) {
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string message;
  };
  const Case cases[] = {
      {{"export"}, 1, "no data file named"},
      {{"export", "DATA.DAT"}, 1, "--method is missing"},
      {{"export", "DATA.DAT", "--method", "6"}, 1, "--method takes 1 to 5, not 6"},
      {{"export", "DATA.DAT", "--method=2.0"}, 1, "--method takes 1 to 5, not 2.0"},
      {{"export", "DATA.DAT", "--method"}, 1, "--method needs a value"},
      {{"export", "DATA.DAT", "--method", "1", "--method", "2"}, 1, "--method given twice"},
      {{"export", "DATA.DAT", "--method", "1", "--output="}, 1, "--output needs a value"},
      {{"export", "DATA.DAT", "--method", "1", "--quiet"}, 1, "unknown option --quiet"},
      {{"export", "DATA.DAT", "X.DAT", "--method", "1"},
       1,
       "more than one data file needs --output-dir"},
      {{"export", "DATA.DAT", "--method", "1", "--output", "O.TXT", "--output-dir", "."},
       1,
       "--output and --output-dir exclude each other"},
      {{"export", "-", "--method", "1", "--output-dir", "."},
       1,
       "standard input: no name to give its export in --output-dir"},
      {{"export", "DATA.DAT", "sub/data.dat", "--method", "1", "--output-dir", "."},
       1,
       "./data.TXT: DATA.DAT and sub/data.dat both give it"},
      {{"export", "DATA.DAT", "--method", "1", "--output-dir", "nowhere"},
       2,
       "nowhere/DATA.TXT: no such file or folder"},
      {{"export", "MISSING.DAT", "--method", "1"}, 2, "MISSING.DAT: no such file or folder"},
      {{"export", "BAD.DAT", "--method", "1"},
       2,
       "BAD.DAT: data file structure number is not 1 or 2"},
      {{"export", "SHORT.DAT", "--method", "1"}, 2, "SHORT.DAT: data file ends inside a sample"},
      {{"export", std::string(300, 'N'), "--method", "1"},
       2,
       std::string(300, 'N') + ": no such file or folder"},
      {{"export", "DATA.DAT", "--method", "1", "--output", "DATA.DAT"},
       1,
       "DATA.DAT: refused: the data file itself"},
      {{"export", "DATA.DAT", "--method", "1", "--output", "./data.dat"},
       1,
       "./data.dat: refused: the data file itself"},
      {{"export", "DATA.DAT", "--method", "1", "--output", "OUT.EXE"},
       1,
       "OUT.EXE: refused: a .EXE name"},
      {{"export", "DATA.DAT", "--method", "1", "--output", "nowhere/out.txt"},
       2,
       "nowhere/out.txt: no such file or folder"},
      // An overlong UTF-8 form of ".." is no name, not a way up.
      {{"export", "DATA.DAT", "--method", "1", "--output", "\xC0\xAE\xC0\xAE/OUT.TXT"},
       2,
       "\xC0\xAE\xC0\xAE/OUT.TXT: name not in code page 437"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    StartAfresh();
    std::filesystem::copy_file(kExamples + "KALDB.DAT", "DATA.DAT");
    WriteFile("BAD.DAT", "3\r\n");
    WriteFile("SHORT.DAT", "1\r\n\"A\"\r\n\"1\"\r\n");
    const std::string data = ReadFile("DATA.DAT");
    Outcome outcome = Run(c.arguments);
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.err, std::string("kaldorix export: ") + c.message + "\n");
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(ReadFile("DATA.DAT"), data);
    EXPECT_FALSE(std::filesystem::exists("OUT.EXE"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 3);
  }
}

// Several data files in one run: each export under its own name in the folder, the same bytes
// as one run per file.
TEST_F(BatchExportTest, ManyFilesGoToAFolderUnderTheirOwnNames) {
  std::filesystem::create_directories("in/deeper");
  std::filesystem::create_directory("out");
  std::filesystem::copy_file(kExamples + "KALDA.DAT", "in/F0001.DAT");
  std::filesystem::copy_file(kExamples + "KALDB.DAT", "in/deeper/f0002.dat");
  std::filesystem::copy_file(kExamples + "KALDA.DAT", "in/NOEXT");
  std::filesystem::copy_file(kExamples + "KALDB.DAT", "in/.hidden");
  WriteFile("out/noext.txt", "an old export, replaced under its own spelling");
  Outcome outcome = Run({"export", "in/F0001.DAT", "in/deeper/f0002.dat", "in/NOEXT", "in/.hidden",
                         "--method", "4", "--output-dir", "out/"});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.err, "");
  EXPECT_EQ(outcome.out, "");
  const std::pair<const char*, const char*> written[] = {
      {"in/F0001.DAT", "out/F0001.TXT"},
      {"in/deeper/f0002.dat", "out/f0002.TXT"},
      {"in/NOEXT", "out/noext.txt"},
      {"in/.hidden", "out/.hidden.TXT"},
  };
  for (const auto& [data, output] : written) {
    SCOPED_TRACE(output);
    ResetProgramState();
    Outcome single = Run({"export", data, "--method", "4"});
    ASSERT_EQ(single.status, 0);
    EXPECT_EQ(ReadFile(output), single.out);
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("out"), {}), 4);
}

// The outputs waiting for their shared flush stay open together: under a small limit of open
// files they wait in smaller groups, and every file is exported.
TEST_F(BatchExportTest, ManyFilesUnderASmallLimitOfOpenFiles) {
  std::filesystem::create_directories("in");
  std::filesystem::create_directory("out");
  std::vector<std::string> words = {"export", "--method", "3", "--output-dir", "out"};
  for (int i = 0; i < 100; ++i) {
    const std::string name = "in/F" + std::to_string(100 + i) + ".DAT";
    std::filesystem::copy_file(kExamples + "KALDA.DAT", name);
    words.push_back(name);
  }
  struct rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
  struct rlimit small = saved;
  small.rlim_cur = 48;
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &small), 0);
  Outcome outcome = Run(words);
  setrlimit(RLIMIT_NOFILE, &saved);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.err, "");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("out"), {}), 100);
  EXPECT_EQ(ReadFile("out/F199.TXT"), ReadFile("out/F100.TXT"));
}

// Nothing is written when one output would be a data file of the run: the names are checked
// without regard to case and by the file they lead to.
TEST_F(BatchExportTest, AnOutputOntoADataFileOfTheRunIsRefusedBeforeAnything) {
  std::filesystem::copy_file(kExamples + "KALDA.DAT", "A.DAT");
  std::filesystem::copy_file(kExamples + "KALDB.DAT", "B.TXT");
  const std::string b = ReadFile("B.TXT");
  Outcome outcome = Run({"export", "A.DAT", "b.txt", "--method", "1", "--output-dir", "."});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err, "kaldorix export: ./b.TXT: refused: the data file itself\n");
  EXPECT_EQ(ReadFile("B.TXT"), b);
  EXPECT_FALSE(std::filesystem::exists("A.TXT"));
}

// The run stops at the first file that fails, naming it; with --keep-going it exports the
// others and names every failure. Either way the status says that something failed.
TEST_F(BatchExportTest, AFailedFileStopsTheRunUnlessItKeepsGoing) {
  std::filesystem::create_directory("out");
  std::filesystem::copy_file(kExamples + "KALDA.DAT", "ONE.DAT");
  std::filesystem::copy_file(kExamples + "KALDB.DAT", "THREE.DAT");
  WriteFile("BAD.DAT", "3\r\n");
  const std::vector<std::string> words = {"export",    "ONE.DAT",      "MISSING.DAT",
                                          "THREE.DAT", "BAD.DAT",      "--method",
                                          "2",         "--output-dir", "out"};
  Outcome stopped = Run(words);
  EXPECT_EQ(stopped.status, 2);
  EXPECT_EQ(stopped.err, "kaldorix export: MISSING.DAT: no such file or folder\n");
  EXPECT_TRUE(std::filesystem::exists("out/ONE.TXT"));
  EXPECT_FALSE(std::filesystem::exists("out/THREE.TXT"));

  std::filesystem::remove("out/ONE.TXT");
  std::vector<std::string> keepGoing = words;
  keepGoing.push_back("--keep-going");
  Outcome all = Run(keepGoing);
  EXPECT_EQ(all.status, 2);
  EXPECT_EQ(all.err,
            "kaldorix export: MISSING.DAT: no such file or folder\n"
            "kaldorix export: BAD.DAT: data file structure number is not 1 or 2\n");
  EXPECT_TRUE(std::filesystem::exists("out/ONE.TXT"));
  EXPECT_TRUE(std::filesystem::exists("out/THREE.TXT"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("out"), {}), 2);
}

TEST_F(BatchExportTest, AFailedWriteLeavesNoPartFileUnderTheName) {
  std::filesystem::copy_file(kExamples + "KALDA.DAT", "DATA.DAT");
  for (const char* before : {"", "old contents"}) {
    SCOPED_TRACE(before);
    std::filesystem::remove("OUT.TXT");
    if (*before) WriteFile("OUT.TXT", before);
    platform::FailWritesAfter(500, ENOSPC);
    Outcome outcome = Run({"export", "DATA.DAT", "--method", "3", "--output", "OUT.TXT"});
    platform::FailWritesAfter(-1);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.err, "kaldorix export: OUT.TXT: disk full\n");
    EXPECT_EQ(ReadFile("OUT.TXT"), before);  // an empty text when there is no file
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), *before ? 2 : 1);
  }
}

TEST_F(BatchExportTest, APipeIsWrittenAndNotReplacedByAFile) {
  std::filesystem::copy_file(kExamples + "KALDA.DAT", "DATA.DAT");
  ASSERT_EQ(mkfifo("pipe", 0600), 0);
  // A reader that does not block, so the export's write end opens at once; the export is
  // smaller than the pipe's buffer.
  int reader = open("pipe", O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  Outcome outcome = Run({"export", "DATA.DAT", "--method", "1", "--output", "pipe"});
  std::string bytes;
  char buffer[4096];
  while (ssize_t n = read(reader, buffer, sizeof buffer)) {
    if (n < 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  close(reader);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.err, "");
  EXPECT_TRUE(std::filesystem::is_fifo("pipe"));
  ResetProgramState();
  EXPECT_EQ(bytes, Run({"export", "DATA.DAT", "--method", "1"}).out);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 2);
}

TEST_F(BatchExportTest, ReadsAStreamWithinTheLimitOfADataFile) {
  std::filesystem::copy_file(kExamples + "KALDA.DAT", "DATA.DAT");
  const std::string expected = Run({"export", "DATA.DAT", "--method", "2"}).out;
  ASSERT_EQ(mkfifo("PIPE.DAT", 0600), 0);
  struct Case {
    const char* input;
    int status;
    const char* err;
  };
  const Case cases[] = {
      {"PIPE.DAT", 2, "kaldorix export: PIPE.DAT: data file is empty\n"},
      {"/dev/zero", 2, "kaldorix export: /dev/zero: larger than a data file can be\n"},
      {"a pipe", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    ResetProgramState();
    std::string input = c.input;
    pid_t writer = -1;
    int ends[2] = {-1, -1};
    if (input == "a pipe") {
      // As a shell hands one over: the data file written into a pipe by another process.
      ASSERT_EQ(pipe(ends), 0);
      writer = fork();
      ASSERT_GE(writer, 0);
      if (writer == 0) {
        std::string bytes = ReadFile("DATA.DAT");
        ssize_t ignored = write(ends[1], bytes.data(), bytes.size());
        (void)ignored;
        _exit(0);
      }
      close(ends[1]);
      input = "/dev/fd/" + std::to_string(ends[0]);
    }
    Outcome outcome = Run({"export", input, "--method", "2"});
    if (writer > 0) {
      waitpid(writer, nullptr, 0);
      close(ends[0]);
    }
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.err, c.err);
    EXPECT_EQ(outcome.out, c.status == 0 ? expected : "");
  }
}

TEST(BatchCommandLine, ExportIsABatchCommand) {
  struct Case {
    std::vector<const char*> words;
    CommandLine::Action action;
  };
  const Case cases[] = {
      {{"kaldorix", "export", "A.DAT", "--method", "2"}, CommandLine::Action::kBatch},
      {{"kaldorix", "exprot", "A.DAT"}, CommandLine::Action::kBadUse},
      {{"kaldorix", "--printer=lp"}, CommandLine::Action::kRun},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words[1]);
    std::vector<char*> argv;
    for (const char* word : c.words) argv.push_back(const_cast<char*>(word));
    CommandLine line = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(line.action, c.action);
    if (c.action == CommandLine::Action::kBatch) {
      EXPECT_EQ(line.batchArguments,
                (std::vector<std::string>{"export", "A.DAT", "--method", "2"}));
    }
  }
}

}  // namespace
