// SPDX-License-Identifier: MIT
#pragma once
// The StructuralFormula (28 site rows by 5 methods) and the three analysis totals of a sample;
// the program-wide ones are those of the current sample, the menu's view of currentFormula.

#include <array>

#include "model/oxide_tables.h"

// Row numbers of the StructuralFormula, named after their SiteLabels.
enum SiteRow : int {
  kTSi = 1,
  kTAl,
  kTFe3,
  kTTi,
  kSumInT,
  kCAl,
  kCCr,
  kCFe3,
  kCTi,
  kCMg,
  kCFe2,
  kCMn,
  kCCa,
  kSumInC,
  kBMg,
  kBFe2,
  kBMn,
  kBCa,
  kBNa,
  kSumInB,
  kACa,
  kANa,
  kAK,
  kSumInA,
  kCCl,
  kCF,
  kSumCats,
  kSumOxy,
};

using FormulaColumn = std::array<float, kSiteCount + 1>;  // rows 1..28, index 0 unused

struct StructuralFormula {
  std::array<FormulaColumn, kMethodCount + 1> columns{};  // methods 1..5, index 0 unused

  // Site value of row k (1..28) under method m (1..5).
  float& operator()(int k, int m) { return columns[m][k]; }
  float operator()(int k, int m) const { return columns[m][k]; }
};

// Weight percents of a sample, the same for every method.
struct AnalysisTotals {
  float oxideTotal = 0;         // sum of the analysed oxides and halogens
  float halogenCorrection = 0;  // oxygen equivalent of F and Cl, "-O=Cl,F"
  float correctedTotal = 0;     // oxideTotal - halogenCorrection
};

// The formula and the totals of the current sample, calculated last: parts of currentFormula.
extern StructuralFormula& structuralFormula;
extern float& oxideTotal;
extern float& halogenCorrection;
extern float& correctedTotal;

void ResetStructuralFormula();  // all zeros, as at program start
