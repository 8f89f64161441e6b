// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "testing/batch_run.h"
#include "testing/menu_test_support.h"

namespace {

// A Structure A data file's text: per sample its name and 13 values.
std::string DataFileA(const std::vector<std::vector<std::string>>& samples) {
  std::string text = "1\r\n";
  for (const std::vector<std::string>& sample : samples)
    for (const std::string& field : sample) text += "\"" + field + "\"\r\n";
  return text;
}

std::vector<std::string> SampleA(const std::string& name, const std::string& si) {
  return {name, si, "1.5", "10", "*", "15", "0.2", "12", "11", "2", "0.5", "*", "*", "*"};
}

// The lines of a names output without the header and the source, sample and position.
std::vector<std::string> Results(const std::string& tsv) {
  std::vector<std::string> lines;
  std::size_t start = tsv.find('\n') + 1;
  while (start < tsv.size()) {
    std::size_t end = tsv.find('\n', start);
    std::size_t from = start;
    for (int tab = 0; tab < 3; ++tab) from = tsv.find('\t', from) + 1;
    lines.push_back(tsv.substr(from, end - from));
    start = end + 1;
  }
  return lines;
}

class BatchImportTest : public MenuFileTest {};

TEST_F(BatchImportTest, ReplacesSamplesOfTheSameNameAndAppendsTheOthers) {
  WriteFile("DATA.DAT", DataFileA({SampleA("KA-1", "45"), SampleA("KA-2", "46")}));
  WriteFile("new.csv",
            "Sample,SiO2,TiO2,Al2O3,FeO,MnO,MgO,CaO,Na2O,K2O\r\n"
            "ka-2,47.5,1.5,10,15,0.2,12,11,2,0.5\r\n"
            "\"KA-3, RIM\",48,1.5,10,15,0.2,12,11,2,0.5\r\n");
  Outcome outcome = RunBatch({"import", "DATA.DAT", "--from", "new.csv"});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(outcome.out + outcome.err, "");
  std::vector<std::string> replaced = SampleA("KA-2", "47.5");
  EXPECT_EQ(ReadFile("DATA.DAT"),
            DataFileA({SampleA("KA-1", "45"), replaced, SampleA("KA-3, RIM", "48")}));
  // The data file and the table give the same results.
  std::vector<std::string> fromFile = Results(RunBatch({"names", "DATA.DAT"}).out);
  std::vector<std::string> fromTable = Results(RunBatch({"names", "new.csv"}).out);
  ASSERT_EQ(fromFile.size(), 15u);
  EXPECT_EQ(std::vector<std::string>(fromFile.begin() + 5, fromFile.end()), fromTable);

  // A new file of structure B from a table with Fe2O3.
  WriteFile("b.tsv", "Name\tSiO2\tFeO\tFe2O3\tTotal\nB-1\t45\t10\t5.5\t60.5\n");
  ASSERT_EQ(RunBatch({"import", "new.dat", "--from", "b.tsv", "--create", "B"}).status, 0);
  EXPECT_EQ(ReadFile("new.dat"),
            "2\r\n\"B-1\"\r\n\"45\"\r\n\"*\"\r\n\"*\"\r\n\"*\"\r\n\"10\"\r\n\"5.5\"\r\n\"*\"\r\n"
            "\"*\"\r\n\"*\"\r\n\"*\"\r\n\"*\"\r\n\"*\"\r\n\"*\"\r\n\"60.5\"\r\n");
  ASSERT_EQ(RunBatch({"import", "empty.dat", "--from", "new.csv", "--create=a"}).status, 0);
  EXPECT_EQ(ReadFile("empty.dat"),
            DataFileA({SampleA("ka-2", "47.5"), SampleA("KA-3, RIM", "48")}));
}

TEST_F(BatchImportTest, RefusalsLeaveTheDataFileAsItWas) {
  std::vector<std::vector<std::string>> full;
  for (int s = 1; s <= 295; ++s) full.push_back(SampleA("S" + std::to_string(s), "45"));
  const std::string data = DataFileA(full);
  std::string eight = "Sample,SiO2\n";
  for (int s = 290; s <= 302; ++s) eight += "S" + std::to_string(s) + ",40\n";  // 7 new
  WriteFile("eight.csv", eight);
  WriteFile("quote.csv", "Sample,SiO2\nA,45\n\"B \"\"2\"\"\",46\n");
  WriteFile("lines.csv", "Sample,SiO2\n\"A\r\nB\",45\n");
  WriteFile("greek.csv", "Sample,SiO2\n\xCE\xBB-1,45\n");
  WriteFile("b.csv", "Sample,SiO2,Fe2O3\nA,45,2\n");
  WriteFile("cells.csv", "Sample,SiO2\nA,4 5\n");
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string message;
  };
  const Case cases[] = {
      {{"import", "DATA.DAT", "--from", "eight.csv"},
       2,
       "DATA.DAT: 295 samples and 7 new ones pass 300: 5 of them fit; nothing written"},
      {{"import", "DATA.DAT", "--from", "quote.csv"},
       2,
       "quote.csv: line 3: a name with a double quote, which a data file cannot hold"},
      {{"import", "DATA.DAT", "--from", "lines.csv"},
       2,
       "lines.csv: line 2: a name with a line end, which a data file cannot hold"},
      {{"import", "DATA.DAT", "--from", "greek.csv"},
       2,
       "greek.csv: line 2: a name with a character outside code page 437"},
      {{"import", "DATA.DAT", "--from", "b.csv"},
       2,
       "b.csv: a table of structure B (with Fe2O3) for a data file of structure A (without "
       "Fe2O3)"},
      {{"import", "DATA.DAT", "--from", "cells.csv"},
       2,
       "cells.csv: line 2, SiO2: \"4 5\" is not a number"},
      {{"import", "DATA.DAT", "--from", "none.csv"}, 2, "none.csv: no such file or folder"},
      {{"import", "NONE.DAT", "--from", "b.csv"},
       2,
       "NONE.DAT: no such data file (--create A or B makes one)"},
      {{"import", "DATA.DAT", "--from", "b.csv", "--create", "B"},
       1,
       "DATA.DAT: exists: leave out --create to add to it"},
      {{"import", "DATA.DAT", "--from", "b.csv", "--create", "C"},
       1,
       "--create takes A or B, not C"},
      {{"import", "DATA.DAT"}, 1, "--from is missing"},
      {{"import", "-", "--from", "b.csv"}, 1, "the data file cannot be standard input"},
      {{"import", "--from", "b.csv"}, 1, "no data file named"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    WriteFile("DATA.DAT", data);
    Outcome outcome = RunBatch(c.arguments);
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.err, "kaldorix import: " + c.message + "\n");
    EXPECT_EQ(ReadFile("DATA.DAT"), data);
    EXPECT_FALSE(std::filesystem::exists("NONE.DAT"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 7);
  }
  // Five new ones fit exactly.
  WriteFile("five.csv", "Sample,SiO2\nS296,1\nS297,1\nS298,1\nS299,1\nS300,1\n");
  EXPECT_EQ(RunBatch({"import", "DATA.DAT", "--from", "five.csv"}).status, 0);
  EXPECT_EQ(ReadFile("DATA.DAT").size(), data.size() + 5 * (8 + 5 + 12 * 5));
}

}  // namespace
