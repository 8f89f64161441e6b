// SPDX-License-Identifier: MIT
// The conventions every batch command keeps: "--" ends the options, "--output -" is standard
// output, and a picture is never written to a terminal.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "shell/program_state.h"
#include "testing/batch_run.h"
#include "testing/menu_test_support.h"
#include "testing/pseudo_terminal.h"

namespace {

const std::string kExamples = std::string(KALDORIX_TEST_DATA) + "/../../examples/";

class BatchConventionsTest : public MenuFileTest {
 protected:
  void SetUp() override {
    MenuFileTest::SetUp();
    std::filesystem::copy_file(kExamples + "KALDA.DAT", "KALDA.DAT");
  }
  static Outcome Run(const std::vector<std::string>& arguments) {
    ResetProgramState();
    return RunBatch(arguments);
  }
};

using Words = std::vector<std::string>;

TEST_F(BatchConventionsTest, OutputDashIsStandardOutput) {
  const Words commands[] = {
      {"export", "KALDA.DAT", "--method", "3"},
      {"table", "KALDA.DAT", "--sample", "CUMM-01"},
      {"names", "KALDA.DAT", "--format=csv"},
      {"plot", "KALDA.DAT", "--diagram", "1", "--method", "2", "--format=ps"},
      {"plot", "KALDA.DAT", "--diagram", "1", "--method", "2"},
  };
  for (const Words& plain : commands) {
    const Outcome expected = Run(plain);
    ASSERT_EQ(expected.status, 0) << plain[0] << ": " << expected.err;
    ASSERT_FALSE(expected.out.empty()) << plain[0];
    for (const Words& output : {Words{"--output", "-"}, Words{"--output=-"}}) {
      Words words = plain;
      words.insert(words.begin() + 1, output.begin(), output.end());
      const Outcome got = Run(words);
      EXPECT_EQ(got.status, 0) << words[0] << " " << output[0] << ": " << got.err;
      EXPECT_TRUE(got.out == expected.out) << words[0] << " " << output[0];  // PNG: no dump
    }
    EXPECT_FALSE(std::filesystem::exists("-")) << plain[0] << " wrote a file named -";
  }
}

TEST_F(BatchConventionsTest, DoubleDashEndsTheOptions) {
  std::filesystem::copy_file("KALDA.DAT", "-K.DAT");
  std::filesystem::copy_file("KALDA.DAT", "--help");
  struct Case {
    Words words;         // naming the copy after "--"
    Words sameOutputAs;  // naming the data file itself
  };
  const Case cases[] = {
      {{"export", "--method", "3", "--", "-K.DAT"}, {"export", "KALDA.DAT", "--method", "3"}},
      {{"table", "--", "-K.DAT"}, {"table", "KALDA.DAT"}},
      {{"table", "--", "--help"}, {"table", "KALDA.DAT"}},
      {{"plot", "--diagram", "1", "--method", "1", "--format=ps", "--", "-K.DAT"},
       {"plot", "KALDA.DAT", "--diagram", "1", "--method", "1", "--format=ps"}},
  };
  for (const Case& c : cases) {
    const Outcome got = Run(c.words);
    EXPECT_EQ(got.status, 0) << c.words[0] << ": " << got.err;
    EXPECT_TRUE(got.out == Run(c.sameOutputAs).out) << c.words[0];
  }
  // names records which input each came from: the copy as the file it names.
  const Outcome names = Run({"names", "--", "-K.DAT"});
  EXPECT_EQ(names.status, 0) << names.err;
  EXPECT_NE(names.out.find("\n./-K.DAT\tCUMM-01\t1\t"), std::string::npos) << names.out;
  // Before "--" such a word is still an unknown option.
  EXPECT_EQ(Run({"names", "-K.DAT"}).err, "kaldorix names: unknown option -K.DAT\n");
}

TEST_F(BatchConventionsTest, APictureIsNotWrittenToATerminal) {
  platform::terminal::PseudoTerminal terminal;
  const auto toTerminal = [&](const Words& words) {
    ResetProgramState();
    std::FILE* out = fdopen(dup(terminal.Slave()), "w");
    std::FILE* err = std::tmpfile();
    const int status = RunBatchCommand(words, out, err);
    std::fclose(out);
    return Outcome{status, terminal.TakeOutput(), Contents(err)};
  };
  const Outcome png = toTerminal({"plot", "KALDA.DAT", "--diagram", "1", "--method", "1"});
  EXPECT_EQ(png.status, 1);
  EXPECT_EQ(png.err,
            "kaldorix plot: refusing to write a PNG to a terminal: use --output FILE or a pipe\n");
  EXPECT_EQ(png.out, "");
  // PostScript is text: it may be read on the terminal.
  const Outcome ps =
      toTerminal({"plot", "KALDA.DAT", "--diagram", "1", "--method", "1", "--format=ps"});
  EXPECT_EQ(ps.status, 0) << ps.err;
  EXPECT_NE(ps.out.find("showpage"), std::string::npos);
}

}  // namespace
