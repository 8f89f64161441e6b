// SPDX-License-Identifier: MIT
#include "diagrams/diagram_panels.h"

#include <gtest/gtest.h>

#include <string>

#include "classify/evaluate_sample.h"
#include "shell/program_state.h"
#include "testing/analyses_loader.h"

namespace {

// The panels of diagrams 3 to 6 as their labels describe them, in the formula's terms.
struct PanelLabel {
  int diagram;
  int panel;  // 0 upper, 1 lower
  const char* label;
  bool (*holds)(const ClassificationResult& r);
};
const PanelLabel kLabels[] = {
    {3, 0, "Calcic (Na+K)A<0.50 Ti<0.50",
     [](const ClassificationResult& r) {
       return r.group == "Calcic" && r.naKA < 0.50 && r.ti < 0.50;
     }},
    {3, 1, "Calcic (Na+K)A>=0.50 Ti<0.50 Fe3+<=AlVI",
     [](const ClassificationResult& r) {
       return r.group == "Calcic" && r.naKA >= 0.50 && r.ti < 0.50 && r.fe3 <= r.alVI;
     }},
    {4, 0, "Calcic (Na+K)A>=0.50 Ti<0.50 Fe3+>AlVI",
     [](const ClassificationResult& r) {
       return r.group == "Calcic" && r.naKA >= 0.50 && r.ti < 0.50 && r.fe3 > r.alVI;
     }},
    {4, 1, "Calcic Ti>=0.50",
     [](const ClassificationResult& r) { return r.group == "Calcic" && r.ti >= 0.50; }},
    {5, 0, "Sodic-Calcic (Na+K)A<0.50",
     [](const ClassificationResult& r) { return r.group == "Sodic-Calcic" && r.naKA < 0.50; }},
    {5, 1, "Sodic-Calcic (Na+K)A>=0.50",
     [](const ClassificationResult& r) { return r.group == "Sodic-Calcic" && r.naKA >= 0.50; }},
    {6, 0, "Alkali (Na+K)A>=0.50",
     [](const ClassificationResult& r) { return r.group == "Alkali" && r.naKA >= 0.50; }},
    {6, 1, "Alkali (Na+K)A<0.50",
     [](const ClassificationResult& r) { return r.group == "Alkali" && r.naKA < 0.50; }},
};

// The block that the classification stores picks the panel its labels name, for every formula
// of the samples placed either side of each threshold, and every panel gets some of them.
TEST(DiagramPanels, EveryFormulaLandsOnThePanelItsLabelsName) {
  ResetProgramState();
  int reached[std::size(kLabels)] = {};
  for (const char* file :
       {"golden/thresholds_1.dat", "golden/thresholds_2.dat", "golden/thresholds_3.dat"}) {
    ASSERT_TRUE(LoadAnalysesFile(std::string(KALDORIX_TEST_DATA) + "/" + file)) << file;
    for (int s = 1; s <= sampleFile.sampleCount; ++s) {
      EvaluateSample(s);
      for (int m = 1; m <= kMethodCount; ++m) {
        const ClassificationResult& r = classification[m];
        for (std::size_t i = 0; i < std::size(kLabels); ++i) {
          const PanelLabel& label = kLabels[i];
          const bool plotted = PanelsOfDiagram(label.diagram)[label.panel].plotted(r);
          EXPECT_EQ(plotted, label.holds(r))
              << file << " sample " << s << " method " << m << ": " << label.label;
          reached[i] += plotted;
        }
      }
    }
  }
  for (std::size_t i = 0; i < std::size(kLabels); ++i) {
    EXPECT_GT(reached[i], 0) << "no threshold sample on " << kLabels[i].label;
  }
}

}  // namespace
