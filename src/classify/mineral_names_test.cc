// SPDX-License-Identifier: MIT
#include "classify/mineral_names.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>

#include "classify/calculation_state.h"
#include "classify/classification_result.h"
#include "classify/classify_formula.h"
#include "formula/structural_formula.h"

namespace {

class MineralNamesTest : public testing::Test {
 protected:
  void SetUp() override { ResetCalculationState(); }
};

// A formula by the quantities the rules read. Mg and Fe2+ are set so that Mg/(Mg+Fe2+) is r.
struct Composition {
  const char* group;
  float si, r;
  float naKA = 0, ti = 0, alVI = 0, fe3 = 0;
  float mn = 0;
};

// Site values of one method with the composition's parameters and the B site of its group.
void SetComposition(int m, const Composition& c) {
  FormulaColumn& f = structuralFormula.columns[m];
  f = FormulaColumn{};
  const std::string group = c.group;
  if (group == "Fe-Mg-Mn") f[kBCa] = 0.2f, f[kBNa] = 0.1f;
  if (group == "Calcic") f[kBCa] = 1.8f, f[kBNa] = 0.2f;
  if (group == "Sodic-Calcic") f[kBCa] = 1.0f, f[kBNa] = 1.0f;
  if (group == "Alkali") f[kBCa] = 0.1f, f[kBNa] = 1.9f;
  f[kTSi] = c.si;
  f[kCMg] = 4 * c.r;
  f[kCFe2] = 4 * (1 - c.r);
  f[kANa] = c.naKA;
  f[kCTi] = c.ti;
  f[kCAl] = c.alVI;
  f[kCFe3] = c.fe3;
  f[kCMn] = c.mn;
}

TEST_F(MineralNamesTest, EveryNameOfEveryGroupAndBlock) {
  struct Case {
    Composition c;
    const char* name;
  };
  const Case cases[] = {
      // Fe-Mg-Mn: manganese-rich names, then monoclinic and orthorhombic parts.
      {{"Fe-Mg-Mn", 7.5f, 0.6f, 0, 0, 0, 0, 1}, "Tirodite"},
      {{"Fe-Mg-Mn", 7.5f, 0.3f, 0, 0, 0, 0, 1}, "Dannemorite"},
      {{"Fe-Mg-Mn", 7.5f, 0.05f}, "Grunerite Ferro-Anthophyllite"},
      {{"Fe-Mg-Mn", 7.5f, 0.2f}, "Grunerite Anthophyllite"},
      {{"Fe-Mg-Mn", 7.5f, 0.5f}, "Cummingtonite Anthophyllite"},
      {{"Fe-Mg-Mn", 7.5f, 0.95f}, "Magnesio-Cummingtonite Magnesio-Anthophyllite"},
      {{"Fe-Mg-Mn", 6.5f, 0.05f}, "Grunerite Ferro-Gedrite"},
      {{"Fe-Mg-Mn", 6.5f, 0.8f}, "Magnesio-Cummingtonite Gedrite"},
      {{"Fe-Mg-Mn", 6.5f, 0.95f}, "Magnesio-Cummingtonite Magnesio-Gedrite"},
      {{"Fe-Mg-Mn", 8.2f, 0.2f}, "Grunerite "},
      {{"Fe-Mg-Mn", 5.5f, 0.5f}, "Cummingtonite "},
      {{"Fe-Mg-Mn", 8.5f, 0.8f}, "Magnesio-Cummingtonite "},
      // Calcic block 1: (Na+K)A < 0.50, Ti < 0.50.
      {{"Calcic", 7.8f, 0.2f}, "Ferro-Actinolite"},
      {{"Calcic", 7.8f, 0.7f}, "Actinolite"},
      {{"Calcic", 7.8f, 0.95f}, "Tremolite"},
      {{"Calcic", 7.4f, 0.2f}, "Ferro-Actinolitic Hornblende"},
      {{"Calcic", 7.4f, 0.7f}, "Actinolitic Hornblende"},
      {{"Calcic", 7.4f, 0.95f}, "Tremolitic Hornblende"},
      {{"Calcic", 7.0f, 0.2f}, "Ferro-Hornblende"},
      {{"Calcic", 7.0f, 0.7f}, "Magnesio-Hornblende"},
      {{"Calcic", 6.4f, 0.2f}, "Ferro-Tschermakitic Hornblende"},
      {{"Calcic", 6.4f, 0.7f}, "Tschermakitic Hornblende"},
      {{"Calcic", 6.0f, 0.2f}, "Ferro-Tschermakite"},
      {{"Calcic", 6.0f, 0.7f}, "Tschermakite"},
      // Calcic block 2: rich in A, AlVI >= Fe3.
      {{"Calcic", 7.5f, 0.2f, 0.7f, 0, 0.5f}, "Silicic Ferro-Edenite"},
      {{"Calcic", 7.5f, 0.7f, 0.7f, 0, 0.5f}, "Silicic Edenite"},
      {{"Calcic", 7.0f, 0.2f, 0.7f, 0, 0.5f}, "Ferro-Edenite"},
      {{"Calcic", 7.0f, 0.7f, 0.7f, 0, 0.5f}, "Edenite"},
      {{"Calcic", 6.6f, 0.2f, 0.7f, 0, 0.5f}, "Ferro-Edenitic Hornblende"},
      {{"Calcic", 6.6f, 0.7f, 0.7f, 0, 0.5f}, "Edenitic Hornblende"},
      {{"Calcic", 6.4f, 0.2f, 0.7f, 0, 0.5f}, "Ferro-Pargasitic Hornblende"},
      {{"Calcic", 6.4f, 0.5f, 0.7f, 0, 0.5f}, "Ferroan Pargasitic Hornblende"},
      {{"Calcic", 6.4f, 0.8f, 0.7f, 0, 0.5f}, "Pargasitic Hornblende"},
      {{"Calcic", 6.0f, 0.2f, 0.7f, 0, 0.5f}, "Ferro-Pargasite"},
      {{"Calcic", 6.0f, 0.5f, 0.7f, 0, 0.5f}, "Ferroan Pargasite"},
      {{"Calcic", 6.0f, 0.8f, 0.7f, 0, 0.5f}, "Pargasite"},
      // Calcic block 3: rich in A, AlVI < Fe3.
      {{"Calcic", 7.5f, 0.2f, 0.7f, 0, 0, 0.5f}, "Silicic Ferro-Edenite"},
      {{"Calcic", 7.0f, 0.7f, 0.7f, 0, 0, 0.5f}, "Edenite"},
      {{"Calcic", 6.6f, 0.2f, 0.7f, 0, 0, 0.5f}, "Ferro-Edenitic Hornblende"},
      {{"Calcic", 6.4f, 0.2f, 0.7f, 0, 0, 0.5f}, "Hastingsitic Hornblende"},
      {{"Calcic", 6.4f, 0.5f, 0.7f, 0, 0, 0.5f}, "Magnesian Hastingsitic Hornblende"},
      {{"Calcic", 6.4f, 0.8f, 0.7f, 0, 0, 0.5f}, "Magnesio-Hastingsitic Hornblende"},
      {{"Calcic", 6.0f, 0.2f, 0.7f, 0, 0, 0.5f}, "Hastingsite"},
      {{"Calcic", 6.0f, 0.5f, 0.7f, 0, 0, 0.5f}, "Magnesian Hastingsite"},
      {{"Calcic", 6.0f, 0.8f, 0.7f, 0, 0, 0.5f}, "Magnesio-Hastingsite"},
      // Calcic block 4: Ti >= 0.50.
      {{"Calcic", 6.0f, 0.2f, 0.7f, 0.6f}, "Ferro-Kaersutite"},
      {{"Calcic", 6.0f, 0.7f, 0, 0.6f}, "Kaersutite"},
      // Sodic-Calcic.
      {{"Sodic-Calcic", 7.8f, 0.2f}, "Ferro-Winchite"},
      {{"Sodic-Calcic", 7.8f, 0.7f}, "Winchite"},
      {{"Sodic-Calcic", 7.0f, 0.2f}, "Ferro-Barroisite"},
      {{"Sodic-Calcic", 7.0f, 0.7f}, "Barroisite"},
      {{"Sodic-Calcic", 7.8f, 0.2f, 0.7f}, "Ferro-Richterite"},
      {{"Sodic-Calcic", 7.8f, 0.7f, 0.7f}, "Richterite"},
      {{"Sodic-Calcic", 7.0f, 0.2f, 0.7f}, "Katophorite"},
      {{"Sodic-Calcic", 7.0f, 0.7f, 0.7f}, "Magnesio-Katophorite"},
      {{"Sodic-Calcic", 6.2f, 0.2f, 0.7f}, "Taramite"},
      {{"Sodic-Calcic", 6.2f, 0.7f, 0.7f}, "Magnesio-Taramite"},
      // Alkali: x = Fe3 / (Fe3 + AlVI).
      {{"Alkali", 8, 0.2f, 0.7f, 0, 0.8f, 0.2f}, "Ferro-Eckermannite"},
      {{"Alkali", 8, 0.7f, 0.7f, 0, 0.8f, 0.2f}, "Eckermannite"},
      {{"Alkali", 8, 0.2f, 0.7f, 0, 0.2f, 0.8f}, "Arfvedsonite"},
      {{"Alkali", 8, 0.7f, 0.7f, 0, 0.2f, 0.8f}, "Magnesio-Arfvedsonite"},
      {{"Alkali", 8, 0.2f, 0, 0, 0.9f, 0.1f}, "Ferro-Glaucophane"},
      {{"Alkali", 8, 0.7f, 0, 0, 0.9f, 0.1f}, "Glaucophane"},
      {{"Alkali", 8, 0.2f, 0, 0, 0.5f, 0.5f}, "Crossite"},
      {{"Alkali", 8, 0.2f, 0, 0, 0.1f, 0.9f}, "Riebeckite"},
      {{"Alkali", 8, 0.7f, 0, 0, 0.1f, 0.9f}, "Magnesio-Riebeckite"},
  };
  std::set<std::string> named;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetComposition(1, c.c);
    ClassifyFormula(1);
    EXPECT_EQ(classification[1].group, c.c.group);
    EXPECT_EQ(classification[1].mineralName, c.name);
    named.insert(c.name);
  }
  EXPECT_EQ(named.size(), std::size(cases) - 3);  // three edenite names come again in block 3
}

// Name rules applied to parameters set directly, as ClassifyFormula leaves them.
struct Parameters {
  float si, r;
  float naKA = 0, ti = 0, alVI = 0, fe3 = 0;
};

std::string_view NameOf(void (*name)(int), const Parameters& p) {
  ClassificationResult& result = classification[1];
  result = ClassificationResult{};
  result.xValue = p.si;
  result.mgRatio = p.r;
  result.naKA = p.naKA;
  result.ti = p.ti;
  result.alVI = p.alVI;
  result.fe3 = p.fe3;
  structuralFormula.columns[1] = FormulaColumn{};
  name(1);
  return result.mineralName;
}

TEST_F(MineralNamesTest, FieldLimitsAreTakenAsWritten) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* limit;
    void (*name)(int);
    Parameters p;
    const char* mineral;
  };
  const Case cases[] = {
      {"Fe-Mg-Mn Si 7.0", NameFeMgMn, {7.0f, 0.5f}, "Cummingtonite Gedrite"},
      {"Fe-Mg-Mn Si 8.0", NameFeMgMn, {8.0f, 0.5f}, "Cummingtonite Anthophyllite"},
      {"Fe-Mg-Mn Si above 8.0", NameFeMgMn, {8.2f, 0.2f}, "Grunerite "},
      {"Fe-Mg-Mn Si 6.0", NameFeMgMn, {6.0f, 0.95f}, "Magnesio-Cummingtonite Magnesio-Gedrite"},
      {"Fe-Mg-Mn stored r 0.3", NameFeMgMn, {7.5f, 0.3f}, "Cummingtonite Anthophyllite"},
      {"Fe-Mg-Mn stored r 0.7", NameFeMgMn, {7.5f, 0.7f}, "Cummingtonite Anthophyllite"},
      {"Fe-Mg-Mn stored r 0.9", NameFeMgMn, {7.5f, 0.9f}, "Magnesio-Cummingtonite Anthophyllite"},
      {"Fe-Mg-Mn stored r 0.1", NameFeMgMn, {7.5f, 0.1f}, "Grunerite Anthophyllite"},
      {"Fe-Mg-Mn r 1.0", NameFeMgMn, {7.5f, 1.0f}, "Magnesio-Cummingtonite Magnesio-Anthophyllite"},
      {"Fe-Mg-Mn r above 1.0", NameFeMgMn, {7.5f, 1.01f}, ""},
      {"Fe-Mg-Mn r NaN", NameFeMgMn, {7.5f, kNaN}, ""},
      {"Calcic Si 7.5", NameCalcic, {7.5f, 0.95f}, "Tremolitic Hornblende"},
      {"Calcic Si 8.0005", NameCalcic, {8.0005f, 0.95f}, "Tremolite"},
      {"Calcic stored Si 8.001", NameCalcic, {8.001f, 0.95f}, ""},
      {"Calcic Si 5.75", NameCalcic, {5.75f, 0.5f}, "Tschermakite"},
      {"Calcic Si below 5.75", NameCalcic, {5.7f, 0.5f}, ""},
      {"Calcic stored r 0.5", NameCalcic, {7.0f, 0.5f}, "Magnesio-Hornblende"},
      {"Calcic Ti 0.50, Si 6.6", NameCalcic, {6.6f, 0.5f, 0, 0.5f}, ""},
      {"Calcic Ti 0.50, Si 6.5", NameCalcic, {6.5f, 0.4f, 0, 0.5f}, "Ferro-Kaersutite"},
      {"Calcic kaersutite r above 1", NameCalcic, {6.0f, 1.5f, 0, 0.5f}, "Kaersutite"},
      {"Calcic (Na+K)A 0.50", NameCalcic, {7.0f, 0.8f, 0.5f}, "Edenite"},
      {"Calcic AlVI equal Fe3", NameCalcic, {6.0f, 0.8f, 0.6f, 0, 0.3f, 0.3f}, "Pargasite"},
      {"Calcic stored r 0.7 pargasite", NameCalcic, {6.0f, 0.7f, 0.6f}, "Ferroan Pargasite"},
      {"Calcic stored r 0.3 pargasite", NameCalcic, {6.0f, 0.3f, 0.6f}, "Ferroan Pargasite"},
      {"Sodic-Calcic Si 6.5 poor in A", NameSodicCalcic, {6.5f, 0.6f}, "Barroisite"},
      {"Sodic-Calcic Si 6.5 rich in A", NameSodicCalcic, {6.5f, 0.6f, 0.5f}, "Magnesio-Taramite"},
      {"Sodic-Calcic stored Si 5.9", NameSodicCalcic, {5.9f, 0.2f, 0.5f}, "Taramite"},
      {"Sodic-Calcic Si below 5.9", NameSodicCalcic, {5.8999996f, 0.2f, 0.5f}, ""},
      {"Sodic-Calcic Si 7.5", NameSodicCalcic, {7.5f, 0.2f}, "Ferro-Barroisite"},
      {"Alkali x 0.5", NameAlkali, {0.5f, 0.6f, 0.5f}, "Magnesio-Arfvedsonite"},
      {"Alkali x 0.3 r 0", NameAlkali, {0.3f, 0.0f}, "Crossite"},
      {"Alkali x 0.3 r NaN", NameAlkali, {0.3f, kNaN}, "Crossite"},
      {"Alkali stored x 0.7", NameAlkali, {0.7f, 0.2f}, "Crossite"},
      {"Alkali x 1.0", NameAlkali, {1.0f, 0.2f}, "Riebeckite"},
      {"Alkali x negative", NameAlkali, {-0.1f, 0.2f, 0.6f}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.limit);
    EXPECT_EQ(NameOf(c.name, c.p), c.mineral);
  }
}

TEST_F(MineralNamesTest, MgRatioOfAHalfTakesTheMagnesiumNameAtEveryBoundary) {
  struct Case {
    const char* block;
    void (*name)(int);
    Parameters p;  // r is set below
    const char* below;
    const char* atHalf;
  };
  const Case cases[] = {
      {"Calcic 1", NameCalcic, {7.8f, 0}, "Ferro-Actinolite", "Actinolite"},
      {"Calcic 1", NameCalcic, {7.4f, 0}, "Ferro-Actinolitic Hornblende", "Actinolitic Hornblende"},
      {"Calcic 1", NameCalcic, {7.0f, 0}, "Ferro-Hornblende", "Magnesio-Hornblende"},
      {"Calcic 1",
       NameCalcic,
       {6.4f, 0},
       "Ferro-Tschermakitic Hornblende",
       "Tschermakitic Hornblende"},
      {"Calcic 1", NameCalcic, {6.0f, 0}, "Ferro-Tschermakite", "Tschermakite"},
      {"Calcic 2", NameCalcic, {7.5f, 0, 0.6f}, "Silicic Ferro-Edenite", "Silicic Edenite"},
      {"Calcic 2", NameCalcic, {7.0f, 0, 0.6f}, "Ferro-Edenite", "Edenite"},
      {"Calcic 2", NameCalcic, {6.6f, 0, 0.6f}, "Ferro-Edenitic Hornblende", "Edenitic Hornblende"},
      {"Calcic 3",
       NameCalcic,
       {7.5f, 0, 0.6f, 0, 0, 0.3f},
       "Silicic Ferro-Edenite",
       "Silicic Edenite"},
      {"Calcic 3", NameCalcic, {7.0f, 0, 0.6f, 0, 0, 0.3f}, "Ferro-Edenite", "Edenite"},
      {"Calcic 3",
       NameCalcic,
       {6.6f, 0, 0.6f, 0, 0, 0.3f},
       "Ferro-Edenitic Hornblende",
       "Edenitic Hornblende"},
      {"Calcic 4", NameCalcic, {6.0f, 0, 0, 0.6f}, "Ferro-Kaersutite", "Kaersutite"},
      {"Sodic-Calcic 1", NameSodicCalcic, {7.8f, 0}, "Ferro-Winchite", "Winchite"},
      {"Sodic-Calcic 1", NameSodicCalcic, {7.0f, 0}, "Ferro-Barroisite", "Barroisite"},
      {"Sodic-Calcic 2", NameSodicCalcic, {7.8f, 0, 0.6f}, "Ferro-Richterite", "Richterite"},
      {"Sodic-Calcic 2", NameSodicCalcic, {7.0f, 0, 0.6f}, "Katophorite", "Magnesio-Katophorite"},
      {"Sodic-Calcic 2", NameSodicCalcic, {6.2f, 0, 0.6f}, "Taramite", "Magnesio-Taramite"},
      {"Alkali 1", NameAlkali, {0.2f, 0, 0.6f}, "Ferro-Eckermannite", "Eckermannite"},
      {"Alkali 1", NameAlkali, {0.8f, 0, 0.6f}, "Arfvedsonite", "Magnesio-Arfvedsonite"},
      {"Alkali 2", NameAlkali, {0.2f, 0}, "Ferro-Glaucophane", "Glaucophane"},
      {"Alkali 2", NameAlkali, {0.8f, 0}, "Riebeckite", "Magnesio-Riebeckite"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.block) + ": " + c.atHalf);
    Parameters p = c.p;
    p.r = 0.4999f;
    EXPECT_EQ(NameOf(c.name, p), c.below);
    p.r = 0.5f;
    EXPECT_EQ(NameOf(c.name, p), c.atHalf);
  }
}

TEST_F(MineralNamesTest, ManganeseRichFeMgMnNamesIgnoreTheOtherRules) {
  struct Case {
    const char* name;
    float cmn, bmn, cmg, bmg, cfe2, cfe3, bfe2, tfe3;
    const char* mineral;
  };
  const Case cases[] = {
      {"Fe equal Mg", 0.3f, 0.2f, 1, 1, 1, 0.5f, 0.5f, 0, "Tirodite"},
      {"Fe above Mg", 0.3f, 0.2f, 1, 1, 1, 0.5f, 0.6f, 0, "Dannemorite"},
      // Tetrahedral Fe3+ does not count: 0.5 / (2 + 0.5 + 2) is at least 0.1 only without it.
      {"tetrahedral Fe3+", 0.5f, 0, 2, 0, 2, 0, 0, 3, "Tirodite"},
      {"MnFraction below 0.1", 0.2f, 0, 1, 1, 1, 0, 0, 0, "Cummingtonite Anthophyllite"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    structuralFormula.columns[1] = FormulaColumn{};
    FormulaColumn& f = structuralFormula.columns[1];
    f[kCMn] = c.cmn, f[kBMn] = c.bmn, f[kCMg] = c.cmg, f[kBMg] = c.bmg;
    f[kCFe2] = c.cfe2, f[kCFe3] = c.cfe3, f[kBFe2] = c.bfe2, f[kTFe3] = c.tfe3;
    classification[1].xValue = 7.5f;
    classification[1].mgRatio = 0.5f;
    NameFeMgMn(1);
    EXPECT_EQ(classification[1].mineralName, c.mineral);
  }
}

}  // namespace
