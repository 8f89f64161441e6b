// SPDX-License-Identifier: MIT
#include "datafile/sample_editor.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "model/sample_file.h"
#include "platform/headless/headless.h"
#include "platform/headless/screen_dump.h"
#include "platform/keys.h"
#include "screen/console.h"
#include "screen/shell_state.h"
#include "testing/fixture_file.h"
#include "testing/menu_test_support.h"

namespace {

using Sample = std::vector<std::string>;  // the name, then the values

// The bytes of a data file with these samples.
std::string DataText(int structure, const std::vector<Sample>& samples) {
  std::string text = std::to_string(structure) + "\r\n";
  for (const Sample& sample : samples)
    for (const std::string& field : sample) text += "\"" + field + "\"\r\n";
  return text;
}

const Sample kKa1 = {"KA-1",  "48.21", "1.52", "7.10", "*",    "13.90", "0.31",
                     "13.80", "11.60", "1.41", "0.52", "0.02", "0.10",  "98.49"};

Sample With(Sample sample, int value, const std::string& text) {
  sample[static_cast<std::size_t>(value)] = text;
  return sample;
}

Sample Stars(const std::string& name, const std::string& total) {
  Sample sample(14, "*");
  sample[0] = name;
  sample[13] = total;
  return sample;
}

Script Repeat(int key, int times) {
  Script script;
  for (int i = 0; i < times; ++i) script.Keys({key});
  return script;
}

class SampleEditorTest : public MenuFileTest {
 protected:
  // Opens the file and moves the highlight to "EDIT/ENTER DATA".
  void Open(const std::string& bytes) {
    WriteFile("ka.dat", bytes);
    RunMenu(Script().Keys({kEnter}).Type("KA.DAT").Keys({kEnter, kDown, kDown}));
    ASSERT_TRUE(sampleFile.fileOpen);
  }

  // Runs the editor with the keys typed in it; the file is updated when it ends.
  void Edit(const Script& keys) {
    Script script = Script().Keys({kEnter});
    script.codes.insert(script.codes.end(), keys.codes.begin(), keys.codes.end());
    RunMenu(script);
  }
};

Script Then(Script a, const Script& b) {
  a.codes.insert(a.codes.end(), b.codes.begin(), b.codes.end());
  return a;
}

TEST(FieldPositions, RunInRowsOfThree) {
  const std::tuple<int, int, int> cases[] = {{1, 4, 3}, {2, 4, 25},   {3, 4, 47},
                                             {4, 6, 3}, {14, 12, 25}, {15, 12, 47}};
  for (const auto& [p, row, column] : cases) {
    SCOPED_TRACE(p);
    EXPECT_EQ(kFieldPositions[p].row, row);
    EXPECT_EQ(kFieldPositions[p].column, column);
  }
}

TEST_F(SampleEditorTest, EditorSessionsAreWrittenToTheFile) {
  struct Case {
    const char* name;
    Script keys;  // in the editor, up to and including the Esc that leaves it
    std::vector<Sample> expected;
  };
  const Case cases[] = {
      {"a name in other letter case edits that sample, total recomputed",
       Script().Type("ka-1").Keys({kEnter}).Type("50.21").Keys({kEnter, kEsc}),
       {With(With(kKa1, 1, "50.21"), 13, "100.49")}},
      {"Up on the first field stays there",
       Script().Type("KA-1").Keys({kEnter, kUp}).Type("49").Keys({kEnter, kEsc}),
       {With(With(kKa1, 1, "49"), 13, "99.28")}},
      {"Up goes back one field",
       Script()
           .Type("KA-1")
           .Keys({kEnter, kEnter, kDown, kUp, kUp})
           .Type("49")
           .Keys({kEnter, kEsc}),
       {With(With(kKa1, 1, "49"), 13, "99.28")}},
      {"Esc keeps the values changed before it",
       Script().Type("KA-1").Keys({kEnter}).Type("50.21").Keys({kDown}).Type("2.52").Keys({kEsc}),
       {With(With(kKa1, 1, "50.21"), 13, "100.49")}},
      {"a new sample starts as stars and is added after its last field",
       Then(Script().Type("NEW1").Keys({kEnter}), Repeat(kDown, 13)).Keys({kEsc}),
       {kKa1, Stars("NEW1", "0.00")}},
      {"a new sample's typed values and total",
       Then(Script().Type("NEW1").Keys({kEnter}).Type("45").Keys({kEnter}).Type("1.5").Keys(
                {kEnter}),
            Repeat(kEnter, 11))
           .Keys({kEsc}),
       {kKa1, With(With(Stars("NEW1", "46.50"), 1, "45"), 2, "1.5")}},
      {"Esc in the middle of a new sample drops it",
       Script().Type("NEW1").Keys({kEnter}).Type("45").Keys({kEnter, kEsc}),
       {kKa1}},
      {"Down on the total ends the sample; what is typed there is not kept",
       Then(Script().Type("KA-1").Keys({kEnter}).Type("50.21"), Repeat(kDown, 12))
           .Type("1")
           .Keys({kDown, kEsc}),
       {With(With(kKa1, 1, "50.21"), 13, "100.49")}},
      {"a double quote cannot be typed into a sample name",
       Then(Script().Type("A\"B").Keys({kEnter}), Repeat(kDown, 13)).Keys({kEsc}),
       {kKa1, Stars("AB", "0.00")}},
      {"two samples in one session",
       Then(Then(Script().Type("S2").Keys({kEnter}), Repeat(kDown, 13)).Type("S3").Keys({kEnter}),
            Repeat(kDown, 13))
           .Keys({kEsc}),
       {kKa1, Stars("S2", "0.00"), Stars("S3", "0.00")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartAfresh();
    Open(DataText(1, {kKa1}));
    Edit(c.keys);
    EXPECT_EQ(ReadFile("ka.dat"), DataText(1, c.expected));
    EXPECT_EQ(sampleFile.sampleCount, static_cast<int>(c.expected.size()));
    EXPECT_TRUE(shell.modified);
    EXPECT_FALSE(sampleFile.unsavedChanges);
    EXPECT_EQ(platform::TextAt(22, 62, 3), " " + std::to_string(c.expected.size()) + " ");
  }
}

TEST_F(SampleEditorTest, NothingStoredLeavesTheFileAsItWas) {
  // The stored total differs from the computed one: visiting changes it in memory only.
  const std::string bytes = DataText(1, {With(kKa1, 13, "98.5")});
  struct Case {
    const char* name;
    Script keys;
  };
  const Case cases[] = {
      {"Esc at once", Script().Keys({kEsc})},
      {"Enter on an empty name", Script().Keys({kEnter, kEnter, kEsc})},
      {"a sample visited to its end",
       Then(Script().Type("KA-1").Keys({kEnter}), Repeat(kDown, 13)).Keys({kEsc})},
      {"a value retyped as it was",
       Script().Type("KA-1").Keys({kEnter}).Type("48.21").Keys({kEnter, kEsc})},
      {"a new sample left with Esc", Script().Type("NEW").Keys({kEnter, kEnter, kEsc})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartAfresh();
    Open(bytes);
    WriteFile("ka.dat", "changed behind the program's back");
    Edit(c.keys);
    EXPECT_EQ(ReadFile("ka.dat"), "changed behind the program's back");
    EXPECT_FALSE(shell.modified);
    EXPECT_EQ(sampleFile.sampleCount, 1);
  }
}

TEST_F(SampleEditorTest, DataScreenOfEachStructure) {
  struct Case {
    int structure;
    const char* fixture;
  };
  const Case cases[] = {{1, "sample_editor_a.cells"}, {2, "sample_editor_b.cells"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    StartAfresh();
    Open(std::to_string(c.structure) + "\r\n");
    Edit(Script());
    std::string screen = platform::ScreenDump();
    EXPECT_EQ(screen, Fixture(c.fixture, screen));
    EXPECT_EQ(platform::Cursor().row, 2);
    EXPECT_EQ(platform::Cursor().column, 10);
  }
}

TEST_F(SampleEditorTest, AFoundSampleShowsItsValuesForEditing) {
  Open(DataText(1, {With(kKa1, 13, "98.5")}));
  Edit(Script().Type("ka-1").Keys({kEnter}).Type("50.21").Keys({kEnter}));
  EXPECT_EQ(platform::TextAt(1, 62, 15), "           EDIT");
  EXPECT_EQ(Text(23, 8, 58), "ENTER VALUE AND PRESS RETURN : ESC TO EXIT AND UPDATE FILE");
  struct Field {
    int row, column;
    const char* text;
  };
  const Field fields[] = {
      {4, 12, "50.21   "},  {4, 34, "1.52    "},  {4, 56, "7.10    "},  {6, 12, "*       "},
      {10, 34, "0.02    "}, {10, 56, "0.10    "}, {12, 12, "100.49  "},
  };
  for (const Field& f : fields) {
    SCOPED_TRACE(f.text);
    EXPECT_EQ(platform::TextAt(f.row, f.column, 8), f.text);
    EXPECT_EQ(platform::AttributeAt(f.row, f.column), kInverseAttribute);
    EXPECT_EQ(platform::AttributeAt(f.row, f.column + 7), kInverseAttribute);
  }
  EXPECT_EQ(platform::AttributeAt(4, 11), kNormalAttribute);
  EXPECT_EQ(platform::Cursor().row, 4);
  EXPECT_EQ(platform::Cursor().column, 38) << "on TiO2, after its last character";
}

TEST_F(SampleEditorTest, ANewSampleShowsItsComputedTotalInNormalColours) {
  Open(DataText(2, {}));
  Edit(Script().Type("N").Keys({kEnter}).Type("45").Keys({kEnter}));
  EXPECT_EQ(platform::TextAt(1, 62, 15), "            NEW");
  EXPECT_EQ(platform::TextAt(12, 34, 9), "45.00    ");  // Structure B: total at row 12, column 25
  EXPECT_EQ(platform::AttributeAt(12, 34), kNormalAttribute);
  EXPECT_EQ(platform::TextAt(4, 12, 8), "45      ");
  EXPECT_EQ(platform::TextAt(4, 34, 8), "*       ");
  EXPECT_EQ(platform::TextAt(4, 56, 8), "        ") << "fields not yet visited stay blank";
  EXPECT_EQ(sampleFile.sampleCount, 0) << "not part of the file before its last field";

  StartAfresh();
  Open(DataText(1, {}));
  Edit(Script().Type("N").Keys({kEnter}));
  EXPECT_EQ(platform::TextAt(12, 12, 9), "0.00     ");
  EXPECT_EQ(platform::TextAt(4, 12, 8), "*       ");
}

TEST_F(SampleEditorTest, TheSamplePromptAfterASample) {
  Open(DataText(1, {kKa1}));
  Edit(Then(Script().Type("KA-1").Keys({kEnter}), Repeat(kDown, 13)));
  EXPECT_EQ(platform::TextAt(1, 62, 15), "ENTER SAMPLE NO");
  EXPECT_EQ(platform::TextAt(2, 10, 12), "KA-1        ") << "the last name stays in the field";
  EXPECT_EQ(platform::TextAt(4, 12, 8), "        ") << "the screen was redrawn";
  EXPECT_EQ(Text(23, 10, 58), "   ENTER SAMPLE NUMBER : ESC TO EXIT AND UPDATE FILE      ");

  // Up now ends the name field too, which only repeats the prompt, as does an empty name.
  StartAfresh();
  Open(DataText(1, {kKa1}));
  Edit(Then(Script().Type("KA-1").Keys({kEnter}), Repeat(kDown, 13)).Keys({kUp, kCtrlY, kEnter}));
  EXPECT_EQ(platform::TextAt(1, 62, 15), "ENTER SAMPLE NO");
  EXPECT_EQ(platform::Cursor().row, 2);
}

TEST_F(SampleEditorTest, AFullFileTakesNoNewSampleButEditsOldOnes) {
  std::vector<Sample> samples;
  for (int i = 1; i <= 300; ++i) samples.push_back(Stars("S" + std::to_string(i), "0.00"));
  const std::string bytes = DataText(1, samples);
  Open(bytes);
  Edit(Script().Type("NEW").Keys({kEnter}));
  EXPECT_EQ(platform::TextAt(1, 62, 15), "      FILE FULL");
  EXPECT_EQ(platform::TextAt(2, 10, 12), "NEW         ") << "the prompt repeats";
  EXPECT_EQ(sampleFile.sampleCount, 300);

  StartAfresh();
  Open(bytes);
  Edit(Script().Type("NEW").Keys({kEnter}).Type("S300").Keys({kEnter}).Type("5").Keys(
      {kEnter, kEsc}));
  samples.back() = With(With(samples.back(), 1, "5"), 13, "5.00");
  EXPECT_EQ(ReadFile("ka.dat"), DataText(1, samples));
}

TEST_F(SampleEditorTest, WithoutAnOpenFileTheEditorRunsOnceOneIsOpened) {
  WriteFile("ka.dat", DataText(1, {kKa1}));
  RunMenu(Script().Keys({kDown, kDown, kEnter}).Type("KA.DAT").Keys({kEnter}));
  EXPECT_EQ(platform::BeepCount(), 1);
  EXPECT_EQ(platform::TextAt(1, 1, 14), "Amphibole data");
  EXPECT_EQ(platform::TextAt(1, 62, 15), "ENTER SAMPLE NO");
}

TEST_F(SampleEditorTest, TheLastOfSeveralSamplesOfOneNameIsEdited) {
  Open(DataText(1, {Stars("X", "0.00"), Stars("x", "0.00")}));
  Edit(Script().Type("X").Keys({kEnter}).Type("1").Keys({kEnter, kEsc}));
  EXPECT_EQ(ReadFile("ka.dat"),
            DataText(1, {Stars("X", "0.00"), With(Stars("x", "1.00"), 1, "1")}));
}

}  // namespace
