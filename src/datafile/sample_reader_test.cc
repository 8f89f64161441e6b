// SPDX-License-Identifier: MIT
#include "datafile/sample_reader.h"

#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "datafile/sample_writer.h"
#include "platform/errors.h"

namespace {

// The lines of one sample of a structure 1 file: a name and 13 values.
std::vector<std::string> SampleA(const std::string& name) {
  return {name,    "48.21", "1.52", "7.10", "*",    "13.90", "0.31",
          "13.80", "11.60", "1.41", "0.52", "0.02", "0.10",  "98.49"};
}

std::string Join(const std::vector<std::string>& fields, const std::string& before,
                 const std::string& after) {
  std::string out;
  for (const std::string& f : fields) out += before + f + after;
  return out;
}

// The fields on one line between commas, ended by CR LF.
std::string CommaLine(const std::vector<std::string>& fields) {
  std::string line = Join(fields, "", ",");
  line.back() = '\r';
  return line + "\n";
}

std::string Quoted(const std::string& name) { return Join(SampleA(name), "\"", "\"\r\n"); }

struct ReadCase {
  const char* what;
  std::string bytes;
  std::optional<int> error;  // the IoError number, if the read fails
  int structure = 0;
  std::vector<std::string> names;  // the names read, in order
};

TEST(ReadSampleFile, FollowsTheReadingRules) {
  const std::string ctrlZ(1, '\x1a');
  const std::vector<std::string> sample = SampleA("A");
  const std::vector<std::string> values(sample.begin() + 1, sample.end());
  const ReadCase cases[] = {
      {"structure line alone", "2", {}, 2, {}},
      {"structure line with CR LF", "1\r\n", {}, 1, {}},
      {"1.0 counts as 1", "1.0\r\n" + Quoted("A"), {}, 1, {"A"}},
      {"quoted one field per line",
       "1\r\n" + Quoted("KA-1") + Quoted("KA-2"),
       {},
       1,
       {"KA-1", "KA-2"}},
      {"bare one field per line", "1\r\n" + Join(SampleA("KA-1"), "", "\r\n"), {}, 1, {"KA-1"}},
      {"comma-separated on one line", "1\r\n" + CommaLine(SampleA("KA-1")), {}, 1, {"KA-1"}},
      {"LF line ends", "1\n" + Join(SampleA("KA-1"), "\"", "\"\n"), {}, 1, {"KA-1"}},
      {"CR line ends", "1\r" + Join(SampleA("KA-1"), "\"", "\"\r"), {}, 1, {"KA-1"}},
      {"LF CR line ends", "1\n\r" + Join(SampleA("KA-1"), "\"", "\"\n\r"), {}, 1, {"KA-1"}},
      {"quoted name keeps its comma", "1\r\n" + Quoted("SAMPLE 3, RIM"), {}, 1, {"SAMPLE 3, RIM"}},
      {"bare name keeps inner and trailing blanks",
       "1\r\n" + Join(SampleA("A B  "), "", "\r\n"),
       {},
       1,
       {"A B  "}},
      {"blanks before a field and after a quote are skipped",
       "1\r\n" + Join(SampleA("A"), "  \"", "\" \t,"),
       {},
       1,
       {"A"}},
      {"a character after a closing quote begins the next field",
       "1\r\n\"A\"" + Join(values, "", ","),
       {},
       1,
       {"A"}},
      {"unclosed last quote ends at the end of the file",
       "1\r\n" + Quoted("A").substr(0, Quoted("A").size() - 3),
       {},
       1,
       {"A"}},
      {"Ctrl-Z between samples ends the file",
       "1\r\n" + Quoted("A") + ctrlZ + Quoted("B"),
       {},
       1,
       {"A"}},
      {"Ctrl-Z inside a sample",
       "1\r\n" + Quoted("A").substr(0, 20) + ctrlZ + Quoted("B"),
       platform::kReadPastEnd,
       0,
       {}},
      {"ends after a name", "1\r\n\"A\"\r\n", platform::kReadPastEnd, 0, {}},
      {"ends after a name and five values",
       "1\r\n" + Join({"A", "1", "2", "3", "4", "5"}, "\"", "\"\r\n"),
       platform::kReadPastEnd,
       0,
       {}},
      {"trailing blanks after the last sample",
       "1\r\n" + Quoted("A") + "   ",
       platform::kReadPastEnd,
       0,
       {}},
      {"empty file", "", platform::kReadPastEnd, 0, {}},
      {"structure 3", "3\r\n", platform::kFormatError, 0, {}},
      {"structure 3 before samples", "3\r\n" + Quoted("A"), platform::kFormatError, 0, {}},
      {"quoted structure number", "\"1\"\r\n" + Quoted("A"), platform::kFormatError, 0, {}},
      {"structure 1.5", "1.5\r\n", platform::kFormatError, 0, {}},
      {"field of 255 characters",
       "1\r\n" + Quoted(std::string(255, 'N')),
       {},
       1,
       {std::string(255, 'N')}},
      {"CR LF with one empty line between fields",
       "1\r\n\r\n" + Join(SampleA("A"), "\"", "\"\r\n\r\n"),
       {},
       1,
       {"A"}},
      {"LF CR LF swallows one empty line too", "1\n\r\n" + Quoted("A"), {}, 1, {"A"}},
      {"CR LF with two empty lines gives an empty field",
       "1\r\n\"A\"\r\n\r\n\r\n" + Join(values, "\"", "\"\r\n"),
       platform::kReadPastEnd,
       0,
       {}},
      {"double quote inside a bare name",
       "1\r\n" + CommaLine(SampleA("AB\"C")),
       platform::kFormatError,
       0,
       {}},
      {"double quote at the end of a bare value",
       "1\r\n\"A\"\r\n48.21\"\r\n" + Join(values, "\"", "\"\r\n").substr(9),
       platform::kFormatError,
       0,
       {}},
      {"quote in the bare field after a closing quote",
       "1\r\n\"AB\"C\"\r\n" + Join(values, "\"", "\"\r\n"),
       platform::kFormatError,
       0,
       {}},
      {"field of 256 characters",
       "1\r\n" + Quoted(std::string(256, 'N')),
       platform::kOtherFileError,
       0,
       {}},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.what);
    SampleFile file;
    if (c.error) {
      try {
        ReadSampleFile(c.bytes, file);
        ADD_FAILURE() << "read without error";
      } catch (const platform::IoError& e) {
        EXPECT_EQ(e.number, *c.error);
      }
      continue;
    }
    SampleFileContents contents{};
    try {
      contents = ReadSampleFile(c.bytes, file);
    } catch (const platform::IoError& e) {
      ADD_FAILURE() << "error " << e.number << ": " << e.what();
      continue;
    }
    EXPECT_EQ(contents.structure, c.structure);
    ASSERT_EQ(contents.sampleCount, static_cast<int>(c.names.size()));
    for (int i = 1; i <= contents.sampleCount; ++i) {
      EXPECT_EQ(file.records[i].name, c.names[i - 1]);
      EXPECT_EQ(file.records[i].values[1], "48.21");
      EXPECT_EQ(file.records[i].values[4], "*");
      EXPECT_EQ(file.records[i].values[13], "98.49");
    }
  }
}

TEST(ReadSampleFile, TakesThreeHundredSamplesButNotMore) {
  std::string bytes = "1\r\n";
  for (int i = 1; i <= kMaxSamples; ++i) bytes += Quoted("S" + std::to_string(i));
  SampleFile file;
  EXPECT_EQ(ReadSampleFile(bytes, file).sampleCount, kMaxSamples);
  EXPECT_EQ(file.records[kMaxSamples].name, "S300");

  bytes += Quoted("S301");
  try {
    ReadSampleFile(bytes, file);
    ADD_FAILURE() << "a file of 301 samples was read";
  } catch (const platform::IoError& e) {
    EXPECT_EQ(e.number, platform::kOtherFileError);
  }
}

TEST(ReadSampleFile, SaysWhatIsWrongAfterThreeHundredSamples) {
  std::string full = "1\r\n";
  for (int i = 1; i <= kMaxSamples; ++i) full += Quoted("S" + std::to_string(i));
  struct Case {
    const char* tail;
    int number;
    const char* reason;
  };
  const Case cases[] = {
      {"   ", platform::kReadPastEnd, "blanks after its last sample"},
      {"\"S301\"\r\n", platform::kOtherFileError, "over 300 samples"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tail);
    SampleFile file;
    try {
      ReadSampleFile(full + c.tail, file);
      ADD_FAILURE() << "read without error";
    } catch (const platform::IoError& e) {
      EXPECT_EQ(e.number, c.number);
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
  }
}

// Files made of random fields, separators and stray bytes. Writing what was read and reading
// that again must give the same samples: nothing accepted may be written unreadably.
TEST(ReadSampleFile, WhatItAcceptsWritesBackToTheSameSamples) {
  const char* const separators[] = {",",      "\r\n",     "\n",   "\r",     "\n\r", " ,",
                                    "\t\r\n", "\r\n\r\n", "\n\n", "\n\r\n", "\r\r", ""};
  const std::string bytes = "AB1.* ,\"\t\r\n\x1a\x80";
  std::mt19937 random(20261224);
  auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
  auto text = [&] {
    std::string t;
    for (std::size_t k = pick(6); k > 0; --k) t += bytes[pick(bytes.size())];
    return t;
  };
  int accepted = 0;
  for (int run = 0; run < 20000; ++run) {
    std::string file = pick(2) ? "1" : "2 ";
    file += separators[pick(std::size(separators))];
    int fields = 14 * static_cast<int>(pick(3)) + static_cast<int>(pick(3));
    for (int f = 0; f < fields; ++f) {
      file += std::string(pick(2), ' ');
      file += pick(2) ? "\"" + text() + "\"" : text();
      file += separators[pick(std::size(separators))];
    }
    SampleFile first;
    SampleFileContents read{};
    try {
      read = ReadSampleFile(file, first);
    } catch (const platform::IoError&) {
      continue;
    }
    ++accepted;
    first.structure = read.structure;
    first.sampleCount = read.sampleCount;
    std::string written = SampleFileText(first);
    SampleFile second;
    SampleFileContents again{};
    try {
      again = ReadSampleFile(written, second);
    } catch (const platform::IoError& e) {
      ADD_FAILURE() << "written file unreadable (" << e.what() << ") from read file:\n" << file;
      continue;
    }
    ASSERT_EQ(again.structure, read.structure) << file;
    ASSERT_EQ(again.sampleCount, read.sampleCount) << file;
    int variableCount = VariableCountOf(read.structure);
    for (int i = 1; i <= read.sampleCount; ++i) {
      ASSERT_EQ(second.records[i].name, first.records[i].name) << file;
      for (int v = 1; v <= variableCount; ++v)
        ASSERT_EQ(second.records[i].values[v], first.records[i].values[v]) << file;
    }
  }
  EXPECT_GT(accepted, 1000);  // the property was tried on many files
}

TEST(SampleFileText, WritesQuotedCrLfLinesThatReadBackUnchanged) {
  SampleFile file;
  file.structure = 2;
  file.sampleCount = 2;
  file.records[1].name = "SAMPLE 3, RIM";
  file.records[2].name = std::string("\x80X long name over twelve", 25);
  for (int v = 1; v <= 14; ++v) {
    file.records[1].values[v] = std::to_string(v) + ".5";
    file.records[2].values[v] = v % 2 ? "*" : "";
  }
  std::string bytes = SampleFileText(file);
  EXPECT_EQ(bytes.substr(0, 25), "2\r\n\"SAMPLE 3, RIM\"\r\n\"1.5\"");
  EXPECT_EQ(bytes.find(','), 12u);  // only the name's own comma

  SampleFile back;
  SampleFileContents contents = ReadSampleFile(bytes, back);
  EXPECT_EQ(contents.structure, 2);
  ASSERT_EQ(contents.sampleCount, 2);
  for (int i = 1; i <= 2; ++i) {
    EXPECT_EQ(back.records[i].name, file.records[i].name);
    for (int v = 1; v <= 14; ++v) EXPECT_EQ(back.records[i].values[v], file.records[i].values[v]);
  }
}

TEST(SampleFileText, NewFileIsTheStructureLineAlone) {
  SampleFile file;
  file.structure = 1;
  EXPECT_EQ(SampleFileText(file), "1\r\n");
}

}  // namespace
