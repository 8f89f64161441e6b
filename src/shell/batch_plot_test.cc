// SPDX-License-Identifier: MIT
#include "shell/batch_plot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "classify/classification_result.h"
#include "classify/classify_formula.h"
#include "classify/evaluate_sample.h"
#include "diagrams/diagram_drawing.h"
#include "diagrams/plot_point.h"
#include "diagrams/postscript_plot.h"
#include "formula/calculate_formula.h"
#include "model/sample_file.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "reports/chosen_method.h"
#include "shell/batch_options.h"
#include "shell/command_line.h"
#include "testing/batch_run.h"
#include "testing/menu_test_support.h"

namespace {

const std::string kExamples = std::string(KALDORIX_TEST_DATA) + "/../../examples/";

// The panels' windows as the Part's panel table gives them.
const PlotWindow kGroup = {100, 20, 500, 160, 400, 140, 0.0f, 2.0f, 0.0f, 2.0f};
const PlotWindow kOrthorhombic = {100, 18, 500, 78, 400, 60, 8.001f, 6.0f, 0.0f, 1.0f};
const PlotWindow kMonoclinic = {200, 100, 400, 160, 200, 60, 8.001f, 6.0f, 0.0f, 1.0f};
const PlotWindow kCalcic1UpperAll = {100, 18, 500, 78, 400, 60, 8.0f, 5.75f, 0.0f, 1.0f};
const PlotWindow kCalcic1LowerAll = {100, 100, 500, 160, 400, 60, 8.0f, 5.75f, 0.0f, 1.0f};

class BatchPlotTest : public MenuFileTest {
 protected:
  void SetUp() override {
    MenuFileTest::SetUp();
    std::filesystem::copy_file(kExamples + "KALDA.DAT", "DATA.DAT");
  }

  // Opens the data file afresh, as the command does, for building the expected picture.
  static void OpenData() {
    ResetProgramState();
    platform::ResetHeadless();
    ASSERT_EQ(OpenBatchDataFile("DATA.DAT").message, "");
  }

  static int SampleNamed(const std::string& name) {
    for (int s = 1; s <= sampleFile.sampleCount; ++s)
      if (sampleFile.records[s].name == name) return s;
    return 0;
  }

  static void ExpectPicture(const std::string& png, const platform::Bitmap& expected) {
    ASSERT_FALSE(png.empty());
    platform::Bitmap bitmap = platform::DecodePng(png);
    int differing = 0;
    for (int y = 0; y < platform::kGraphicsHeight; ++y)
      for (int x = 0; x < platform::kGraphicsWidth; ++x)
        differing += bitmap.Pixel(x, y) != expected.Pixel(x, y);
    EXPECT_EQ(differing, 0);
  }
};

TEST_F(BatchPlotTest, OneSampleGivesItsFiveMethodsWithTheirSymbols) {
  OpenData();
  ResetClassification();
  EvaluateSample(SampleNamed("CUMM-01"));
  DrawGroupDiagram();
  for (int m = 1; m <= 5; ++m) PlotPoint(kGroup, classification[m].caNaB, classification[m].naB, m);
  const platform::Bitmap group = platform::GraphicsScreen();
  // The Fe-Mg-Mn diagram: every orthorhombic point, then every monoclinic one.
  DrawFeMgMnDiagram();
  int plotted = 0;
  for (int m = 1; m <= 5; ++m)
    if (classification[m].diagramCode == kFeMgMnDiagram) {
      PlotPoint(kOrthorhombic, classification[m].xValue, classification[m].mgRatio, m);
      ++plotted;
    }
  for (int m = 1; m <= 5; ++m)
    if (classification[m].diagramCode == kFeMgMnDiagram)
      PlotPoint(kMonoclinic, 7.0f, classification[m].mgRatio, m);
  ASSERT_GT(plotted, 1);
  const platform::Bitmap feMgMn = platform::GraphicsScreen();

  OpenData();
  Outcome toFile = RunBatch(
      {"plot", "DATA.DAT", "--diagram", "1", "--sample", "cumm-01", "--output", "GROUP.PNG"});
  EXPECT_EQ(toFile.status, 0);
  EXPECT_EQ(toFile.err, "");
  EXPECT_EQ(toFile.out, "");
  ExpectPicture(ReadFile("GROUP.PNG"), group);
  EXPECT_EQ(platform::TextAt(23, 17, 47), "        PLEASE WAIT...PLOTTING DATA            ");

  OpenData();
  Outcome toStdout = RunBatch({"plot", "DATA.DAT", "--sample=CUMM-01", "--diagram=2"});
  EXPECT_EQ(toStdout.status, 0);
  ExpectPicture(toStdout.out, feMgMn);
  EXPECT_EQ(currentDiagram, 2);
}

TEST_F(BatchPlotTest, OneMethodGivesEverySampleWithTheAllSamplesWindows) {
  OpenData();
  ResetClassification();
  DrawCalcicDiagram1();
  int plotted = 0;
  for (int s = 1; s <= sampleFile.sampleCount; ++s) {
    currentSample = s;
    for (int m = 1; m <= 4; ++m) CalculateFormula(m);
    ClassifyFormula(3);
    const ClassificationResult& r = classification[3];
    if (r.diagramCode != kCalcicDiagram1) continue;
    ++plotted;
    if (r.naKA < 0.5 && r.ti < 0.5) PlotPoint(kCalcic1UpperAll, r.xValue, r.mgRatio, 3);
    if (r.naKA >= 0.5 && r.ti < 0.5 && r.alVI >= r.fe3)
      PlotPoint(kCalcic1LowerAll, r.xValue, r.mgRatio, 3);
  }
  ASSERT_GT(plotted, 1);
  const platform::Bitmap expected = platform::GraphicsScreen();

  OpenData();
  Outcome outcome = RunBatch({"plot", "DATA.DAT", "--diagram", "3", "--method", "3", "--format=png",
                              "--output", "CALCIC.PNG"});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.err, "");
  ExpectPicture(ReadFile("CALCIC.PNG"), expected);
}

TEST_F(BatchPlotTest, FailuresGiveOneLineAndAStatusAndNoOutputFile) {
  struct Case {
    std::vector<std::string> arguments;
    int status;
    const char* message;
  };
  const Case cases[] = {
      {{"plot", "DATA.DAT", "--diagram", "1", "--sample", "NOSUCH", "--output", "O.PNG"},
       1,
       "DATA.DAT: no sample named NOSUCH"},
      {{"plot", "DATA.DAT", "--diagram", "0", "--method", "1"}, 1, "--diagram takes 1 to 6, not 0"},
      {{"plot", "DATA.DAT", "--diagram", "7", "--method", "1"}, 1, "--diagram takes 1 to 6, not 7"},
      {{"plot", "DATA.DAT", "--diagram", "1", "--method", "0"}, 1, "--method takes 1 to 5, not 0"},
      {{"plot", "DATA.DAT", "--method", "1"}, 1, "--diagram is missing"},
      {{"plot", "DATA.DAT", "--diagram", "1"}, 1, "--sample or --method is missing"},
      {{"plot", "DATA.DAT", "--diagram", "1", "--method", "1", "--sample", "CUMM-01"},
       1,
       "--sample and --method exclude each other"},
      {{"plot", "DATA.DAT", "--diagram", "1", "--method", "1", "--format", "gif"},
       1,
       "--format takes png, ps or eps, not gif"},
      {{"plot", "--diagram", "1", "--method", "1"}, 1, "no data file named"},
      {{"plot", "DATA.DAT", "--diagram", "6", "--sample", "CUMM-01", "--output", "O.PNG"},
       1,
       "DATA.DAT: diagram 6 gets no point from sample CUMM-01; nothing written"},
      {{"plot", "DATA.DAT", "--diagram", "4", "--method", "3", "--output", "O.PNG"},
       1,
       "DATA.DAT: diagram 4 gets no point from method 3; nothing written"},
      {{"plot", "MISSING.DAT", "--diagram", "1", "--method", "1"},
       2,
       "MISSING.DAT: no such file or folder"},
      {{"plot", "BAD.DAT", "--diagram", "1", "--method", "1"},
       2,
       "BAD.DAT: data file structure number is not 1 or 2"},
      {{"plot", "DATA.DAT", "--diagram", "1", "--method", "1", "--output", "./data.dat"},
       1,
       "./data.dat: refused: the data file itself"},
      {{"plot", "DATA.DAT", "--diagram", "1", "--method", "1", "--output", "nowhere/O.PNG"},
       2,
       "nowhere/O.PNG: no such file or folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    StartAfresh();
    WriteFile("BAD.DAT", "3\r\n");
    const std::string data = ReadFile("DATA.DAT");
    Outcome outcome = RunBatch(c.arguments);
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.err, std::string("kaldorix plot: ") + c.message + "\n");
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(ReadFile("DATA.DAT"), data);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 2);
  }
}

TEST_F(BatchPlotTest, PostScriptFormatWritesTheJobOfTheSameChoice) {
  // One sample: the job of the diagram on show with the sample's five results.
  OpenData();
  ResetClassification();
  EvaluateSample(SampleNamed("CUMM-01"));
  currentDiagram = 2;
  const std::optional<PostScriptJob> one = PostScriptPlotJob(PlotScope::kCurrentSample);
  ASSERT_TRUE(one);
  // Every sample under method 1: DiagramsUsed comes from the group diagram's pass.
  OpenData();
  ResetClassification();
  chosenMethod = 1;
  for (int s = 1; s <= sampleFile.sampleCount; ++s) EvaluateSampleUnder(s, 1);
  currentDiagram = 6;
  const std::optional<PostScriptJob> all = PostScriptPlotJob(PlotScope::kAllSamples);
  ASSERT_TRUE(all);
  auto text = [](const PostScriptJob& job) {
    std::string bytes;
    for (const std::string& line : job) bytes += line + "\r\n";
    return bytes;
  };

  OpenData();
  Outcome sample =
      RunBatch({"plot", "DATA.DAT", "--diagram", "2", "--sample", "CUMM-01", "--format=ps"});
  EXPECT_EQ(sample.status, 0);
  EXPECT_EQ(sample.err, "");
  EXPECT_EQ(sample.out, text(*one));
  OpenData();
  Outcome method = RunBatch({"plot", "DATA.DAT", "--diagram", "6", "--method", "1", "--format",
                             "ps", "--output", "ALKALI.PS"});
  EXPECT_EQ(method.status, 0);
  EXPECT_EQ(ReadFile("ALKALI.PS"), text(*all));
  EXPECT_EQ(ReadFile("ALKALI.PS").substr(0, 7), "/inch\r\n");

  Outcome none = RunBatch({"plot", "DATA.DAT", "--diagram", "6", "--sample", "CUMM-01",
                           "--format=ps", "--output", "NONE.PS"});
  EXPECT_EQ(none.status, 1);
  EXPECT_FALSE(std::filesystem::exists("NONE.PS"));
}

TEST_F(BatchPlotTest, NoStatusBlanksRowTwentyThreeOnly) {
  Outcome plain = RunBatch({"plot", "DATA.DAT", "--diagram", "2", "--sample", "CUMM-01"});
  Outcome blank =
      RunBatch({"plot", "DATA.DAT", "--diagram", "2", "--sample", "CUMM-01", "--no-status"});
  ASSERT_EQ(plain.status, 0);
  ASSERT_EQ(blank.status, 0);
  const platform::Bitmap with = platform::DecodePng(plain.out);
  const platform::Bitmap without = platform::DecodePng(blank.out);
  int litBefore = 0, litAfter = 0, otherwise = 0;
  for (int y = 0; y < platform::kGraphicsHeight; ++y) {
    for (int x = 0; x < platform::kGraphicsWidth; ++x) {
      if (y / 8 == 22) {  // row 23
        litBefore += with.Pixel(x, y);
        litAfter += without.Pixel(x, y);
      } else {
        otherwise += with.Pixel(x, y) != without.Pixel(x, y);
      }
    }
  }
  EXPECT_GT(litBefore, 0);  // the waiting line
  EXPECT_EQ(litAfter, 0);
  EXPECT_EQ(otherwise, 0);

  Outcome ps = RunBatch(
      {"plot", "DATA.DAT", "--diagram", "2", "--sample", "CUMM-01", "--format=ps", "--no-status"});
  EXPECT_EQ(ps.status, 1);
  EXPECT_EQ(ps.err, "kaldorix plot: --no-status needs --format=png\n");
}

// The EPS file is the job between a header with the page's bounding box and the end of the
// file, without the "quit" that would end the interpreter of the document it is placed in.
TEST_F(BatchPlotTest, EpsFormatWrapsTheJobForPlacing) {
  for (const char* diagram : {"1", "2", "6"}) {
    SCOPED_TRACE(diagram);
    Outcome ps =
        RunBatch({"plot", "DATA.DAT", "--diagram", diagram, "--method", "1", "--format=ps"});
    Outcome eps =
        RunBatch({"plot", "DATA.DAT", "--diagram", diagram, "--method", "1", "--format=eps"});
    ASSERT_EQ(ps.status, 0);
    ASSERT_EQ(eps.status, 0);
    const std::string quit = "showpage\r\nquit\r\n";
    ASSERT_TRUE(ps.out.ends_with(quit));
    const std::size_t body = eps.out.find("%%EndComments\r\n");
    ASSERT_NE(body, std::string::npos);
    EXPECT_EQ(eps.out.substr(0, 25), "%!PS-Adobe-3.0 EPSF-3.0\r\n");
    EXPECT_NE(eps.out.find("\r\n%%BoundingBox: "), std::string::npos);
    EXPECT_EQ(eps.out.substr(body + 15), ps.out.substr(0, ps.out.size() - 6) + "%%EOF\r\n");
    EXPECT_EQ(eps.out.find("pagedevice"), std::string::npos);
  }
}

TEST_F(BatchPlotTest, AFileWithoutSamplesGivesTheEmptyGroupDiagramOnly) {
  WriteFile("EMPTY.DAT", "1\r\n");
  Outcome group = RunBatch({"plot", "EMPTY.DAT", "--diagram", "1", "--method", "2"});
  EXPECT_EQ(group.status, 0);
  ResetProgramState();
  platform::ResetHeadless();
  DrawGroupDiagram();
  ExpectPicture(group.out, platform::GraphicsScreen());
  EXPECT_EQ(RunBatch({"plot", "EMPTY.DAT", "--diagram", "2", "--method", "2"}).status, 1);
}

TEST(BatchPlotCommandLine, PlotIsABatchCommand) {
  const char* words[] = {"kaldorix", "plot", "A.DAT", "--diagram", "1", "--method", "2"};
  CommandLine line = ParseCommandLine(7, const_cast<char**>(words));
  EXPECT_EQ(line.action, CommandLine::Action::kBatch);
}

}  // namespace
