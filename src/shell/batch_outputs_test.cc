// SPDX-License-Identifier: MIT
// What every batch command refuses as its output: the file it reads, also when that file
// comes in on standard input.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "testing/analyses_loader.h"
#include "testing/batch_run.h"
#include "testing/menu_test_support.h"

namespace {

class BatchOutputsTest : public MenuFileTest {
 protected:
  // Runs the command with standard input read from the file.
  static Outcome RunWithInputFrom(const std::string& file, const std::vector<std::string>& words) {
    const int saved = dup(STDIN_FILENO);
    const int fd = open(file.c_str(), O_RDONLY);
    dup2(fd, STDIN_FILENO);
    close(fd);
    Outcome outcome = RunBatch(words);
    dup2(saved, STDIN_FILENO);
    close(saved);
    return outcome;
  }
};

TEST_F(BatchOutputsTest, TheFileOnStandardInputIsNeverReplaced) {
  const std::string data = AnalysesFileBytes("structure_a_1.dat", 3);
  const std::vector<std::vector<std::string>> commands = {
      {"names", "-", "--output", "K.DAT"},
      {"table", "-", "--output", "K.DAT"},
      {"export", "-", "--method", "2", "--output", "K.DAT"},
      {"plot", "-", "--diagram", "1", "--method", "1", "--output", "K.DAT"},
      // Another name of the same file.
      {"names", "-", "--output", "LINK.DAT"},
      {"table", "-", "--output", "k.dat"},
  };
  for (const std::vector<std::string>& words : commands) {
    SCOPED_TRACE(words[0] + " --output " + words.back());
    WriteFile("K.DAT", data);
    unlink("LINK.DAT");
    ASSERT_EQ(link("K.DAT", "LINK.DAT"), 0);
    const Outcome outcome = RunWithInputFrom("K.DAT", words);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.err.find(words.back() + ": refused"), std::string::npos) << outcome.err;
    EXPECT_EQ(ReadFile("K.DAT"), data);
  }
  // Another file on standard input leaves the output free.
  WriteFile("OTHER.DAT", data);
  EXPECT_EQ(RunWithInputFrom("OTHER.DAT", {"table", "-", "--output", "K.DAT"}).status, 0);
  EXPECT_NE(ReadFile("K.DAT"), data);
}

}  // namespace
