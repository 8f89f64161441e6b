// SPDX-License-Identifier: MIT
#include "classify/classify_formula.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <limits>
#include <utility>

#include "classify/calculation_state.h"
#include "classify/classification_result.h"
#include "formula/structural_formula.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

class ClassifyFormulaTest : public testing::Test {
 protected:
  void SetUp() override { ResetCalculationState(); }

  // Column m holds only the given site values; every other row is 0.
  static void SetSites(int m, std::initializer_list<std::pair<int, float>> sites) {
    structuralFormula.columns[m] = FormulaColumn{};
    for (const auto& [row, value] : sites) structuralFormula(row, m) = value;
  }
};

TEST_F(ClassifyFormulaTest, GroupLimitsCompareStored32BitValues) {
  struct Case {
    const char* name;
    float bca, bna;
    const char* group;
    DiagramCode code;
  };
  const Case cases[] = {
      // The stored 1.34 lies above 1.34.
      {"(Ca+Na)B 1.34", 1.34f, 0, "Calcic", kCalcicDiagram1},
      {"(Ca+Na)B below 1.34", 1.3399999f, 0, "Fe-Mg-Mn", kFeMgMnDiagram},
      // 1.2 + 0.13999994 is below 1.34 in double but is stored as the 32-bit 1.34.
      {"(Ca+Na)B rounded up to 1.34", 1.2f, 0.13999994f, "Calcic", kCalcicDiagram1},
      {"NaB 0.67", 1.0f, 0.67f, "Sodic-Calcic", kSodicCalcicDiagram},
      {"NaB below 0.67", 1.0f, 0.66999995f, "Calcic", kCalcicDiagram1},
      {"NaB 1.34", 0, 1.34f, "Alkali", kAlkaliDiagram},
      {"NaB below 1.34", 0.5f, 1.3399999f, "Sodic-Calcic", kSodicCalcicDiagram},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetSites(1, {{kBCa, c.bca}, {kBNa, c.bna}, {kTSi, 7}});
    ClassifyFormula(1);
    EXPECT_EQ(classification[1].group, c.group);
    EXPECT_EQ(classification[1].diagramCode, c.code);
  }
}

TEST_F(ClassifyFormulaTest, CalcicPanelsDecideTheDiagram) {
  struct Case {
    const char* name;
    float naKA, ti, alVI, fe3;
    DiagramCode code;
  };
  const Case cases[] = {
      {"poor in A and Ti", 0.3f, 0.2f, 0.1f, 0.9f, kCalcicDiagram1},
      {"(Na+K)A 0.50, AlVI above Fe3", 0.5f, 0.2f, 0.9f, 0.1f, kCalcicDiagram1},
      {"AlVI equal to Fe3", 0.6f, 0.2f, 0.4f, 0.4f, kCalcicDiagram1},
      {"AlVI below Fe3", 0.6f, 0.2f, 0.1f, 0.4f, kCalcicDiagram2},
      {"Ti 0.50, poor in A", 0.2f, 0.5f, 0.9f, 0.1f, kCalcicDiagram2},
      {"Ti 0.50, rich in A", 0.8f, 0.5f, 0.9f, 0.1f, kCalcicDiagram2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetClassification();
    SetSites(2, {{kBCa, 1.8f},
                 {kBNa, 0.1f},
                 {kTSi, 6.5f},
                 {kANa, c.naKA},
                 {kCTi, c.ti},
                 {kCAl, c.alVI},
                 {kCFe3, c.fe3}});
    ClassifyFormula(2);
    EXPECT_EQ(classification[2].group, "Calcic");
    EXPECT_EQ(classification[2].diagramCode, c.code);
    for (int d = 1; d <= kDiagramCount; ++d) EXPECT_EQ(diagramsUsed[d], d == c.code ? 1 : 0);
  }
}

TEST_F(ClassifyFormulaTest, RatiosAreGuardedAgainstZeroDenominators) {
  struct Case {
    const char* name;
    float mg, fe2;
    float mgRatio;
  };
  const Case cases[] = {
      {"no Mg, no Fe2+", 0, 0, 0},      {"no Mg", 0, 1.5f, 0},        {"no Fe2+", 2, 0, 1},
      {"Fe2+ cancelling Mg", 1, -1, 0}, {"Mg and Fe2+", 1, 3, 0.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (float bna : {0.0f, 1.5f}) {  // Fe-Mg-Mn and Alkali take different derivations
      SetSites(1, {{kBCa, 0.3f}, {kBNa, bna}, {kCMg, c.mg}, {kCFe2, c.fe2}});
      ClassifyFormula(1);
      EXPECT_EQ(classification[1].mgRatio, c.mgRatio) << classification[1].group;
    }
  }
}

TEST_F(ClassifyFormulaTest, AlkaliAbscissaIsFerricShareOfOctahedralAlAndFe3) {
  struct Case {
    const char* name;
    float alVI, tfe3, cfe3;
    float xValue;
  };
  const Case cases[] = {
      {"neither", 0, 0, 0, 0},
      {"no AlVI", 0, 0.1f, 0.5f, 1},
      {"Fe3 cancelling AlVI", 0.4f, 0, -0.4f, 0},
      {"equal shares", 0.75f, 0.25f, 0.5f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetSites(
        4,
        {{kBNa, 1.8f}, {kCAl, c.alVI}, {kTFe3, c.tfe3}, {kCFe3, c.cfe3}, {kTSi, 8}, {kCTi, 0.7f}});
    ClassifyFormula(4);
    EXPECT_EQ(classification[4].group, "Alkali");
    EXPECT_EQ(classification[4].xValue, c.xValue);
    EXPECT_EQ(classification[4].ti, 0);  // not part of an Alkali result
  }
}

TEST_F(ClassifyFormulaTest, DiagramFlagsAccumulateUntilReset) {
  SetSites(1, {{kBCa, 0.2f}});                // Fe-Mg-Mn
  SetSites(2, {{kBCa, 1.5f}, {kBNa, 0.8f}});  // Sodic-Calcic
  ClassifyFormula(1);
  ClassifyFormula(2);
  SetSites(1, {{kBNa, 1.6f}});  // the next sample: Alkali
  ClassifyFormula(1);
  EXPECT_EQ(diagramsUsed[kFeMgMnDiagram], 1);
  EXPECT_EQ(diagramsUsed[kSodicCalcicDiagram], 1);
  EXPECT_EQ(diagramsUsed[kAlkaliDiagram], 1);
  EXPECT_EQ(diagramsUsed[kCalcicDiagram1], 0);

  ResetClassification();
  for (int d = 1; d <= kDiagramCount; ++d) EXPECT_EQ(diagramsUsed[d], 0);
  for (int m = 1; m <= kMethodCount; ++m) EXPECT_EQ(classification[m].diagramCode, kNoDiagram);
}

TEST_F(ClassifyFormulaTest, FormulaOfNoGroupKeepsNothingOfTheFormulaBefore) {
  SetSites(3, {{kBCa, 1.8f}, {kTSi, 7}, {kCMg, 4}, {kCFe2, 0.3f}, {kANa, 0.6f}, {kCAl, 0.5f}});
  ClassifyFormula(3);
  ASSERT_EQ(classification[3].mineralName, "Edenite");

  // A NaN from an absurd analysis fails every group test.
  SetSites(3, {{kBCa, kNaN}, {kBNa, 0.2f}, {kTSi, 7}, {kCMg, 4}});
  ClassifyFormula(3);
  const ClassificationResult& result = classification[3];
  EXPECT_EQ(result.group, "");
  EXPECT_EQ(result.mineralName, "");
  EXPECT_EQ(result.diagramCode, kNoDiagram);
  EXPECT_EQ(result.mgRatio, 0);
  EXPECT_EQ(result.xValue, 0);
  EXPECT_EQ(result.naKA, 0);
  EXPECT_EQ(result.alVI, 0);
}

TEST_F(ClassifyFormulaTest, NegativeBCaLetsAlkaliReplaceFeMgMn) {
  SetSites(5, {{kBCa, -0.5f}, {kBNa, 1.5f}, {kTSi, 7.5f}, {kCTi, 0.2f}, {kCMg, 2}});
  ClassifyFormula(5);
  const ClassificationResult& result = classification[5];
  EXPECT_EQ(result.group, "Alkali");
  EXPECT_EQ(result.diagramCode, kAlkaliDiagram);
  EXPECT_EQ(result.caNaB, 1.0f);
  EXPECT_EQ(result.ti, 0);
  EXPECT_EQ(result.xValue, 0);  // the Alkali abscissa, not TSi
  EXPECT_EQ(result.mineralName, "Glaucophane");
  EXPECT_EQ(diagramsUsed[kFeMgMnDiagram], 1);
  EXPECT_EQ(diagramsUsed[kAlkaliDiagram], 1);
}

}  // namespace
