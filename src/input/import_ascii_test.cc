// SPDX-License-Identifier: MIT
#include "input/import_ascii.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datafile/sample_writer.h"
#include "input/import_records.h"
#include "model/oxide_tables.h"
#include "model/sample_file.h"
#include "platform/headless/headless.h"
#include "platform/keys.h"
#include "screen/console.h"
#include "screen/shell_state.h"
#include "testing/menu_test_support.h"

namespace {

// A sample as name and its first values; the rest of its 13 Structure A values are "*".
struct Sample {
  std::string name;
  std::vector<std::string> values;
};

// "NAME:v1,v2,...,v13", the form in which the tests compare samples.
std::string Render(const Sample& sample) {
  std::string text = sample.name + ":";
  for (int v = 1; v <= 13; ++v) {
    std::size_t i = static_cast<std::size_t>(v - 1);
    text += (i < sample.values.size() ? sample.values[i] : "*") + (v < 13 ? "," : "");
  }
  return text;
}

std::vector<std::string> Render(const std::vector<Sample>& samples) {
  std::vector<std::string> texts;
  for (const Sample& sample : samples) texts.push_back(Render(sample));
  return texts;
}

class ImportTest : public MenuFileTest {
 protected:
  // DATA.DAT, Structure A, open with the samples, in memory and on disk.
  void OpenDataFile(const std::vector<Sample>& samples) {
    LoadStructureTables(1);
    sampleFile.structure = 1;
    sampleFile.fileName = "DATA.DAT";
    sampleFile.fileOpen = true;
    sampleFile.sampleCount = static_cast<int>(samples.size());
    for (std::size_t s = 0; s < samples.size(); ++s) {
      SampleRecord& record = sampleFile.records[s + 1];
      record.name = samples[s].name;
      for (int v = 1; v <= 13; ++v) {
        std::size_t i = static_cast<std::size_t>(v - 1);
        record.values[v] = i < samples[s].values.size() ? samples[s].values[i] : "*";
      }
    }
    WriteFile("DATA.DAT", SampleFileText(sampleFile));
  }

  static std::vector<std::string> SamplesInMemory() {
    std::vector<std::string> texts;
    for (int s = 1; s <= sampleFile.sampleCount; ++s) {
      const SampleRecord& record = sampleFile.records[s];
      Sample sample{record.name, {}};
      for (int v = 1; v <= 13; ++v) sample.values.push_back(record.values[v]);
      texts.push_back(Render(sample));
    }
    return texts;
  }

  // The keys of a whole mapping: file name, field count, name position, then the positions of
  // the 13 variables (those not given are 0).
  static Script Mapping(const std::string& file, const std::string& count, int namePosition,
                        const std::vector<int>& positions) {
    Script script;
    script.Type(file).Keys({kEnter}).Type(count).Keys({kEnter});
    script.Type(std::to_string(namePosition)).Keys({kEnter});
    for (int v = 1; v <= 13; ++v) {
      std::size_t i = static_cast<std::size_t>(v - 1);
      script.Type(std::to_string(i < positions.size() ? positions[i] : 0)).Keys({kEnter});
    }
    return script;
  }

  // Runs the import command alone on the keys; they must not run out before it returns.
  static void RunImport(const Script& script) {
    for (int code : script.codes) platform::QueueKeys({code});
    ImportAscii();
  }

  static std::string Row14() { return Text(14, 36, 35); }
};

TEST_F(ImportTest, RecordsBecomeSamplesByTheMapping) {
  struct Case {
    const char* what;
    std::vector<Sample> before;
    std::string bytes;
    std::string count;
    int namePosition;
    std::vector<int> positions;
    int exitKey;
    std::vector<Sample> after;
  };
  const std::vector<Sample> old = {{"OLD", {"40", "2", "9"}}};
  // clang-format off
  const Case cases[] = {
      {"records over lines and commas are appended; unmapped variables are \"*\"",
       old, "K1,45,1.5\r\nK2\r\n46 , 1.6 \r\n", "3", 1, {2, 3}, kEnter,
       {old[0], {"K1", {"45", "1.5"}}, {"K2", {"46 ", "1.6 "}}}},
      {"quoted fields keep commas; a field of 12 characters is taken",
       {}, "\"S 3, RIM\",\"45\",ABCDEFGHIJKL\r\n", "3", 1, {2, 0, 3}, kEnter,
       {{"S 3, RIM", {"45", "*", "ABCDEFGHIJKL"}}}},
      {"a short last record is a format error and drops the appended samples",
       old, "K1,45\r\nK2\r\n", "2", 1, {2}, kEsc, old},
      {"an empty line at the end cuts the last record short",
       old, "K1,45\r\n\r\n", "2", 1, {2}, kEsc, old},
      {"a 13-character field in an unmapped column is a format error",
       old, "K1,45,ABCDEFGHIJKLM\r\n", "3", 1, {2}, kEsc, old},
      {"a second record of the same name, in any case, replaces the first",
       {}, "K1,45\r\nk1,46\r\n", "2", 1, {2}, kEnter, {{"K1", {"46"}}}},
      {"a record of an existing sample's name updates it in place; position 0 gives \"*\"",
       old, "old,50\r\n", "2", 1, {2}, kEnter, {{"OLD", {"50"}}}},
      {"name position 0: one sample of empty name, replaced by each later record",
       old, "45\r\n46\r\n47\r\n", "1", 0, {1}, kEnter, {old[0], {"", {"47"}}}},
      {"the total is imported like any variable",
       {}, "K1,45,99.5\r\n", "3", 1, {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3}, kEnter,
       {{"K1", {"45", "*", "*", "*", "*", "*", "*", "*", "*", "*", "*", "*", "99.5"}}}},
      {"a mapped field holding a double quote is a format error",
       old, "K1,4\"5\r\n", "2", 1, {2}, kEsc, old},
      {"a mapped name holding a line end is a format error",
       old, "\"K\r\n1\",45\r\n", "2", 1, {2}, kEsc, old},
      {"a double quote in an unmapped field is read and dropped",
       {}, "K1,45,a\"b\r\n", "3", 1, {2}, kEnter, {{"K1", {"45"}}}},
      {"a Ctrl-Z ends the file between records",
       {}, "K1,45\r\n\x1aK2,46\r\n", "2", 1, {2}, kEnter, {{"K1", {"45"}}}},
      {"a Ctrl-Z ends the file inside a field, which keeps what came before",
       {}, "K1,4\x1a" "5\r\n", "2", 1, {2}, kEnter, {{"K1", {"4"}}}},
      {"a Ctrl-Z inside a record cuts it short",
       old, "K1,45\r\nK2\x1a,46\r\n", "2", 1, {2}, kEsc, old},
      {"a format error also restores the values that the import had replaced",
       old, "OLD,50,7\r\nNEW,51,8\r\nOLD,52\r\n", "3", 1, {2, 3}, kEsc, old},
      {"an empty file imports nothing", old, "", "4", 1, {2}, kEnter, old},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartAfresh();
    OpenDataFile(c.before);
    WriteFile("IN.TXT", c.bytes);
    Script script = Mapping("in.txt", c.count, c.namePosition, c.positions);
    if (c.exitKey == kEsc) script.Keys({' '});  // the format error waits for a key
    RunImport(script);
    EXPECT_EQ(platform::QueuedKeyCount(), 0);
    EXPECT_EQ(shell.exitKey, c.exitKey);
    EXPECT_EQ(SamplesInMemory(), Render(c.after));
    if (c.exitKey == kEsc) {
      EXPECT_EQ(Text(13, 15, 47), "║ FILE FORMAT ERROR PRESS ANY KEY TO CONTINUE ║");
      EXPECT_EQ(platform::AttributeAt(13, 15), kInverseAttribute);
      EXPECT_EQ(platform::BeepCount(), 1);
    } else {
      EXPECT_EQ(platform::BeepCount(), 0);
    }
  }
}

TEST_F(ImportTest, FormatErrorWaitsForAKeyWithMemoryAlreadyAsBefore) {
  OpenDataFile({{"A", {"1"}}, {"B", {"2"}}});
  currentSample = 1;
  WriteFile("IN.TXT", "B,9\r\nC\r\n");
  EXPECT_THROW(RunImport(Mapping("IN.TXT", "2", 1, {2})), platform::InputEnded);
  EXPECT_EQ(Text(13, 17, 17), "FILE FORMAT ERROR");
  EXPECT_EQ(currentSample, 1);
  EXPECT_EQ(sampleFile.records[2].values[1], "2");
}

TEST_F(ImportTest, StopsAtThreeHundredSamplesAndSaysSo) {
  std::vector<Sample> before;
  for (int s = 1; s < kMaxSamples; ++s) before.push_back({"S" + std::to_string(s), {"1"}});
  OpenDataFile(before);
  WriteFile("IN.TXT", "S5,55\r\nN1,2\r\nS6,66\r\nN2,3\r\nS7,77\r\n");
  Script script = Mapping("IN.TXT", "2", 1, {2});
  script.Keys({kEsc});  // any key goes on, Esc too
  RunImport(script);
  EXPECT_EQ(platform::QueuedKeyCount(), 0);
  EXPECT_EQ(shell.exitKey, 300);
  EXPECT_EQ(platform::BeepCount(), 1);
  EXPECT_EQ(Text(13, 15, 47), "║ FILE FULL PRESS ANY KEY TO CONTINUE" + std::string(9, ' ') + "║");
  EXPECT_EQ(sampleFile.sampleCount, kMaxSamples);
  EXPECT_EQ(sampleFile.records[5].values[1], "55");
  EXPECT_EQ(sampleFile.records[300].name, "N1");
  EXPECT_EQ(sampleFile.records[6].values[1], "66");
  EXPECT_EQ(sampleFile.records[7].values[1], "1");  // after the stop
}

TEST(EntryNumberIn, RoundsHalvesToEvenAndChecksTheRangeFirst) {
  struct Case {
    const char* text;
    int low, high;
    std::optional<int> number;
  };
  const Case cases[] = {
      {"1", 1, 200, 1},
      {"200", 1, 200, 200},
      {"0", 1, 200, std::nullopt},
      {"201", 1, 200, std::nullopt},
      {"9E99", 1, 200, std::nullopt},
      {"-9E99", 0, 5, std::nullopt},
      {"1E999", 0, 5, std::nullopt},
      {"1E-999", 0, 5, 0},
      {"200.5", 1, 200, 200},
      {"0.5", 1, 200, std::nullopt},
      {"1.5", 1, 200, 2},
      {"2.5", 1, 200, 2},
      {"-0.4", 0, 5, 0},
      {" 3X", 0, 5, 3},
      {"ABC", 0, 5, 0},
      {"", 1, 200, std::nullopt},
      {"5.5", 0, 5, std::nullopt},
      {"4E0", 0, 5, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(EntryNumberIn(c.text, c.low, c.high), c.number);
  }
}

TEST_F(ImportTest, ShowsTheVariablesWithTheirPositionsAndTheHelp) {
  OpenDataFile({});
  platform::QueueKeys({kEsc});
  ImportAscii();
  EXPECT_EQ(shell.exitKey, kEsc);
  EXPECT_EQ(Text(1, 3, 8), "VARIABLE");
  EXPECT_EQ(Text(1, 14, 15), "POSITION NUMBER");
  EXPECT_EQ(Text(1, 35, 37), "╔═══════════════════════════════════╗");
  EXPECT_EQ(Text(2, 35, 37), "║ ENTER ASCII FILENAME" + std::string(14, ' ') + "║");
  EXPECT_EQ(Text(3, 37, 16), "E.G. B:\\KALD.DAT");
  EXPECT_EQ(Text(8, 37, 27), "VARIABLES IN THE ASCII FILE");
  EXPECT_EQ(Text(12, 37, 34), "ENTER POSITION NUMBER OF VARIABLE ");
  EXPECT_EQ(Text(16, 35, 37), "╚═══════════════════════════════════╝");
  EXPECT_EQ(platform::AttributeAt(1, 35), kBrightAttribute);
  EXPECT_EQ(Text(3, 3, 20), "SiO2             0  ");
  EXPECT_EQ(Text(15, 3, 20), "Total            0  ");
  EXPECT_EQ(platform::AttributeAt(3, 3), kNormalAttribute);
  EXPECT_EQ(Text(18, 3, 65), "Begin by entering the ASCII filename and the number of variables.");
  EXPECT_EQ(Text(21, 3, 67), "and saved into the open amphibole file (any other data is ignored).");
  EXPECT_EQ(platform::AttributeAt(5, 37), kInverseAttribute);  // the name field
}

TEST_F(ImportTest, RefusedFileNamesBeepAndAskAgainWithTheMessageBlankedWhole) {
  OpenDataFile({});
  WriteFile("IN.TXT", "");
  WriteFile("X.EXE", "");
  std::filesystem::create_directory("sub");
  struct Case {
    const char* name;
    const char* message;  // row 14 inside the frame
  };
  const Case cases[] = {
      {"data.dat", "        ILLEGAL FILENAME           "},
      {"./sub/../DATA.DAT", "        ILLEGAL FILENAME           "},
      {"x.exe", "        ILLEGAL FILENAME           "},
      {"IN.TXT.EXE", "        ILLEGAL FILENAME           "},
      {"MISSING.TXT", "          FILE NOT FOUND           "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::ResetHeadless();
    platform::QueueText(c.name);
    platform::QueueKeys({kEnter});
    EXPECT_THROW(ImportAscii(), platform::InputEnded);
    EXPECT_EQ(Row14(), c.message);
    EXPECT_EQ(platform::BeepCount(), 1);
  }
  // A good name after a refused one leaves no letter of the message; the name is kept
  // upper-cased for the next import.
  platform::ResetHeadless();
  platform::QueueText("x.exe");
  platform::QueueKeys({kEnter});
  platform::QueueText("in.txt");
  platform::QueueKeys({kEnter, kEsc});
  ImportAscii();
  EXPECT_EQ(Row14(), std::string(35, ' '));
  EXPECT_EQ(importMapping.fileName, "IN.TXT");
}

TEST_F(ImportTest, RefusedCountsAndPositionsAskOnlyTheirFieldAgain) {
  OpenDataFile({});
  WriteFile("IN.TXT", "");
  // Field count: 0, 201 and 9E99 are refused; the message stays while the field is asked again.
  platform::QueueText("IN.TXT");
  platform::QueueKeys({kEnter});
  for (const char* text : {"0", "201", "9E99"}) {
    SCOPED_TRACE(text);
    platform::QueueText(text);
    platform::QueueKeys({kEnter});
  }
  EXPECT_THROW(ImportAscii(), platform::InputEnded);
  EXPECT_EQ(platform::BeepCount(), 3);
  EXPECT_EQ(Row14(), std::string(10, ' ') + "ERROR" + std::string(20, ' '));

  // Positions: a refused one shows ERROR right of the field, keeps its label, and the entry
  // starts again from "0", which Enter alone then accepts.
  for (bool enterAgain : {false, true}) {
    SCOPED_TRACE(enterAgain);
    SetUp();
    OpenDataFile({});
    WriteFile("IN.TXT", "");
    platform::QueueText("IN.TXT");
    platform::QueueKeys({kEnter});
    platform::QueueText("200.5");  // 200, halves to even
    platform::QueueKeys({kEnter});
    platform::QueueText("1");
    platform::QueueKeys({kEnter});
    platform::QueueText("201");
    platform::QueueKeys({kEnter});
    if (enterAgain) platform::QueueKeys({kEnter});
    EXPECT_THROW(ImportAscii(), platform::InputEnded);
    EXPECT_EQ(importMapping.fieldCount, 200);
    EXPECT_EQ(importMapping.namePosition, 1);
    EXPECT_EQ(platform::BeepCount(), 1);
    const std::string row14 = enterAgain ? " TiO2      0" + std::string(23, ' ')
                                         : " SiO2      0    ERROR" + std::string(14, ' ');
    EXPECT_EQ(Row14(), row14);
  }
}

TEST_F(ImportTest, MappingIsKeptForTheNextImport) {
  OpenDataFile({});
  std::string record = "K1";
  for (int field = 2; field <= 120; ++field) record += "," + std::to_string(field);
  WriteFile("IN.TXT", record + "\r\n");
  RunImport(Mapping("in.txt", "120", 1, {120, 3}));
  ASSERT_EQ(shell.exitKey, kEnter);
  EXPECT_EQ(Render(Sample{"K1", {"120", "3"}}), SamplesInMemory().at(0));
  EXPECT_EQ(Text(3, 19, 5), " 120 ");

  // The next import starts from the file name and the count, and its list shows the
  // positions; a shorter number leaves no digit of the longer one.
  platform::QueueKeys({kEnter, kEnter, kEnter});  // file name, count, name position 0
  platform::QueueText("5");
  platform::QueueKeys({kEnter, kEsc});
  ImportAscii();
  EXPECT_EQ(shell.exitKey, kEsc);
  EXPECT_EQ(Text(5, 37, 26), "IN.TXT" + std::string(20, ' '));
  EXPECT_EQ(Text(10, 37, 4), "120 ");
  EXPECT_EQ(Text(3, 19, 5), " 5   ");
  EXPECT_EQ(Text(4, 19, 5), " 3   ");
  EXPECT_EQ(importMapping.positions[1], 5);
  EXPECT_EQ(importMapping.positions[2], 3);
  EXPECT_EQ(sampleFile.sampleCount, 1);

  // A file name typed and then abandoned with Esc is not remembered.
  platform::QueueText("other.txt");
  platform::QueueKeys({kEsc});
  ImportAscii();
  EXPECT_EQ(importMapping.fileName, "IN.TXT");
}

TEST_F(ImportTest, EscAtAnyEntryEndsWithoutReading) {
  for (int entries = 0; entries <= 15; ++entries) {
    SCOPED_TRACE(entries);
    StartAfresh();
    OpenDataFile({{"OLD", {"40"}}});
    WriteFile("IN.TXT", "K1,45\r\n");
    Script all = Mapping("IN.TXT", "2", 1, {2});
    Script script;
    int seen = 0;
    for (int code : all.codes) {
      if (seen == entries) break;
      script.codes.push_back(code);
      if (code == kEnter) ++seen;
    }
    script.Keys({kEsc});
    RunImport(script);
    EXPECT_EQ(shell.exitKey, kEsc);
    EXPECT_EQ(SamplesInMemory(), Render(std::vector<Sample>{{"OLD", {"40"}}}));
  }
}

TEST_F(ImportTest, MenuEntryWritesTheDataFileUnlessTheImportFailed) {
  struct Case {
    const char* what;
    std::string bytes;
    bool written;
  };
  const Case cases[] = {
      {"complete", "K1,45\r\n", true},
      {"format error", "K1,45\r\nK2\r\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartAfresh();
    OpenDataFile({{"OLD", {"40"}}});
    const std::string before = ReadFile("DATA.DAT");
    WriteFile("IN.TXT", c.bytes);
    Script script;
    for (int i = 1; i < 8; ++i) script.Keys({kDown});
    script.Keys({kEnter});
    Script mapping = Mapping("in.txt", "2", 1, {2});
    script.codes.insert(script.codes.end(), mapping.codes.begin(), mapping.codes.end());
    if (!c.written) script.Keys({' '});
    RunMenu(script);
    EXPECT_EQ(platform::QueuedKeyCount(), 0);
    std::string after = ReadFile("DATA.DAT");
    if (c.written) {
      EXPECT_NE(after.find("\"K1\"\r\n\"45\"\r\n"), std::string::npos);
      EXPECT_EQ(platform::TextAt(22, 62, 3), " 2 ");
    } else {
      EXPECT_EQ(after, before);
      EXPECT_EQ(platform::TextAt(22, 62, 3), " 1 ");
    }
  }
}

TEST_F(ImportTest, MenuEntryCancelledStillWritesSamplesThatAFailedUpdateLeftUnsaved) {
  for (bool unsaved : {false, true}) {
    SCOPED_TRACE(unsaved);
    StartAfresh();
    OpenDataFile({{"OLD", {"40"}}});
    const std::string before = ReadFile("DATA.DAT");
    sampleFile.records[1].values[1] = "41";
    sampleFile.unsavedChanges = unsaved;
    Script script;
    for (int i = 1; i < 8; ++i) script.Keys({kDown});
    RunMenu(script.Keys({kEnter, kEsc}));
    EXPECT_EQ(platform::QueuedKeyCount(), 0);
    const std::string after = ReadFile("DATA.DAT");
    EXPECT_EQ(after.find("\"41\"") != std::string::npos, unsaved);
    EXPECT_EQ(after == before, !unsaved);
  }
}

}  // namespace
