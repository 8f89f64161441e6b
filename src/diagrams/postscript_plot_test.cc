// SPDX-License-Identifier: MIT
#include "diagrams/postscript_plot.h"

#include <gtest/gtest.h>

#include <string>

#include "classify/classification_result.h"
#include "diagrams/diagram_drawing.h"
#include "diagrams/diagram_panels.h"
#include "diagrams/postscript_pages.h"
#include "platform/headless/headless.h"
#include "reports/chosen_method.h"
#include "shell/program_state.h"
#include "testing/fixture_file.h"
#include "testing/sample_fixture.h"

namespace {

std::string Text(const PostScriptJob& job) {
  std::string text;
  for (const std::string& line : job) text += line + "\r\n";
  return text;
}

// A method's result with what the pages read.
void SetResult(int method, DiagramCode code, float caNaB, float naB, float xValue, float mgRatio) {
  ClassificationResult& r = classification[method];
  r.diagramCode = code;
  r.caNaB = caNaB;
  r.naB = naB;
  r.xValue = xValue;
  r.mgRatio = mgRatio;
  if (code != kNoDiagram) diagramsUsed[code] = 1;
}

// Whether every string of the line is closed on it and no backslash escapes anything but a
// parenthesis or a backslash.
bool StringsBalanced(const std::string& line) {
  int depth = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (depth > 0 && c == '\\') {
      if (i + 1 == line.size() || std::string("()\\").find(line[i + 1]) == std::string::npos)
        return false;
      ++i;
    } else if (c == '(') {
      ++depth;
    } else if (c == ')') {
      if (--depth < 0) return false;
    } else if (c == '\\') {
      return false;
    }
  }
  return depth == 0;
}

class PostScriptPlotTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetProgramState();
    platform::ResetHeadless();
    ResetClassification();
  }
};

TEST_F(PostScriptPlotTest, GroupPageOfOneSampleMatchesTheFixture) {
  SetResult(1, kCalcicDiagram1, 1.0f, 0.5f, 7, 0.5f);
  SetResult(2, kCalcicDiagram1, 1.5f, 0.25f, 7, 0.5f);
  SetResult(3, kAlkaliDiagram, 2.0f, 2.0f, 0.5f, 0.5f);  // on the top right corner
  SetResult(4, kNoDiagram, 0.1f, 0.5f, 0, 0);
  SetResult(5, kCalcicDiagram1, 2.01f, 1.0f, 7, 0.5f);  // right of the frame: no symbol
  currentDiagram = 1;
  WritePostScriptPlot(PlotScope::kCurrentSample);
  ASSERT_EQ(platform::PrintedJobs().size(), 1u);
  const platform::PrintedJob& job = platform::PrintedJobs()[0];
  EXPECT_EQ(job.kind, platform::JobKind::kPostScript);
  EXPECT_TRUE(job.ended);
  EXPECT_EQ(job.bytes, Fixture("postscript_group.PS", job.bytes));
}

TEST_F(PostScriptPlotTest, FeMgMnPageWritesEachMethodsUpperThenLowerSymbol) {
  SetResult(1, kFeMgMnDiagram, 0, 0, 7.0f, 0.5f);
  SetResult(2, kCalcicDiagram1, 0, 0, 7.0f, 0.5f);  // another diagram's point
  SetResult(3, kFeMgMnDiagram, 0, 0, 8.0f, 1.0f);   // the upper panel's top left corner
  SetResult(4, kFeMgMnDiagram, 0, 0, 8.05f, 0.0f);  // left of the upper panel: lower only
  SetResult(5, kFeMgMnDiagram, 0, 0, 6.5f, 0.25f);
  currentDiagram = 2;
  std::optional<PostScriptJob> job = PostScriptPlotJob(PlotScope::kCurrentSample);
  ASSERT_TRUE(job);
  const std::string text = Text(*job);
  EXPECT_EQ(text, Fixture("postscript_fe_mg_mn.PS", text));
}

TEST_F(PostScriptPlotTest, EmptyFileGivesTheEmptyGroupPage) {
  LoadSamples(1, {});
  chosenMethod = 3;
  currentDiagram = 1;
  WritePostScriptPlot(PlotScope::kAllSamples);
  ASSERT_EQ(platform::PrintedJobs().size(), 1u);
  const std::string& bytes = platform::PrintedJobs()[0].bytes;
  EXPECT_EQ(bytes, Fixture("postscript_group_empty.PS", bytes));
}

TEST_F(PostScriptPlotTest, PageOfAClearFlagWritesNoJob) {
  SetResult(1, kFeMgMnDiagram, 0, 0, 7.0f, 0.5f);
  for (int diagram : {0, 3, 4, 5, 6}) {
    SCOPED_TRACE(diagram);
    currentDiagram = static_cast<int16_t>(diagram);
    EXPECT_FALSE(PostScriptPlotJob(PlotScope::kCurrentSample));
    WritePostScriptPlot(PlotScope::kCurrentSample);
  }
  EXPECT_TRUE(platform::PrintedJobs().empty());
}

TEST_F(PostScriptPlotTest, AllSamplesRecalculateEverySampleUnderTheChosenMethod) {
  // Two Fe-Mg-Mn samples around a Calcic one.
  LoadSamples(1,
              {
                  {"Q(1", "55.5", "0", "0.5", "0", "14", "0.5", "26", "0.8", "0.1", "0", "0", "0"},
                  {"R)\\Z", "45", "1", "10", "0", "12", "0.2", "14", "12", "1.5", "0.5", "0", "0"},
                  {"C", "54.0", "0", "1.5", "0", "20", "0.8", "21", "1.0", "0.2", "0", "0", "0"},
              });
  chosenMethod = 2;
  currentDiagram = 1;
  std::optional<PostScriptJob> group = PostScriptPlotJob(PlotScope::kAllSamples);
  ASSERT_TRUE(group);
  EXPECT_EQ(currentSample, 3);
  ASSERT_EQ(diagramsUsed[kFeMgMnDiagram], 1);
  const ClassificationResult last = classification[2];

  currentDiagram = 2;
  std::optional<PostScriptJob> feMgMn = PostScriptPlotJob(PlotScope::kAllSamples);
  ASSERT_TRUE(feMgMn);
  // Every symbol is a square, two for each Fe-Mg-Mn sample (upper, then lower at 4.5).
  PostScriptJob symbols(feMgMn->begin() + 49 + 158, feMgMn->end() - 2);
  ASSERT_EQ(symbols.size(), 2u * 2u * 3u);
  for (std::size_t i = 0; i < symbols.size(); i += 3) {
    EXPECT_EQ(symbols[i + 1], " .125 inch opsquare");
    EXPECT_EQ(symbols[i + 2], "stroke");
  }
  EXPECT_EQ(symbols[3].substr(0, 12), " 4.4375 inch");
  EXPECT_EQ(symbols[9].substr(0, 12), " 4.4375 inch");
  EXPECT_EQ(classification[2].xValue, last.xValue);
  // No sample text reaches a job.
  for (const std::string& line : *feMgMn) {
    EXPECT_EQ(line.find("Q(1"), std::string::npos);
    EXPECT_EQ(line.find("R)\\Z"), std::string::npos);
  }
}

TEST_F(PostScriptPlotTest, EveryPageHasBalancedStringsAndShortLines) {
  for (int diagram = 1; diagram <= 6; ++diagram) {
    // Each page panel takes its condition from the screen panel at its place.
    EXPECT_EQ(PagePanelsOfDiagram(diagram).size(), PanelsOfDiagram(diagram).size());
    PostScriptJob page;
    WritePrologue(page);
    WritePage(page, diagram);
    for (const std::string& line : page) {
      SCOPED_TRACE(line);
      EXPECT_TRUE(StringsBalanced(line));
      EXPECT_LT(line.size(), 80u);
    }
  }
  EXPECT_FALSE(StringsBalanced("(a) show)"));
  EXPECT_FALSE(StringsBalanced("(\\) show"));
  EXPECT_FALSE(StringsBalanced("(\\n) show"));
}

}  // namespace
