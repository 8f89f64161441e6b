// SPDX-License-Identifier: MIT
#include "formula/formula_totals.h"

#include "formula/store32.h"

void ComputeColumnTotals(FormulaColumn& f) {
  // Each total is added in double in the order written and rounded once.
  f[kSumInT] = Store32(double{f[kTSi]} + f[kTAl] + f[kTFe3] + f[kTTi]);
  f[kSumInC] = Store32(double{f[kCAl]} + f[kCCr] + f[kCFe3] + f[kCTi] + f[kCMg] + f[kCFe2] +
                       f[kCMn] + f[kCCa]);
  f[kSumInB] = Store32(double{f[kBMg]} + f[kBFe2] + f[kBMn] + f[kBCa] + f[kBNa]);
  f[kSumInA] = Store32(double{f[kACa]} + f[kANa] + f[kAK]);
  f[kSumCats] = Store32(double{f[kSumInT]} + f[kSumInC] + f[kSumInB] + f[kSumInA]);
  // Oxygens that balance the allocated cations: half of each cation's charge.
  f[kSumOxy] = Store32(2 * double{f[kTSi]} + 1.5 * f[kTAl] + 1.5 * f[kTFe3] + 2 * f[kTTi] +
                       1.5 * f[kCAl] + 1.5 * f[kCCr] + 1.5 * f[kCFe3] + 2 * f[kCTi] + f[kCMg] +
                       f[kCFe2] + f[kCMn] + f[kCCa] + f[kBMg] + f[kBFe2] + f[kBMn] + f[kBCa] +
                       0.5 * f[kBNa] + f[kACa] + 0.5 * f[kANa] + 0.5 * f[kAK]);
}

void ComputeFormulaTotals(StructuralFormula& formula) {
  for (int m = 1; m <= kMethodCount; ++m) ComputeColumnTotals(formula.columns[m]);
}

void ComputeFormulaTotals() { ComputeFormulaTotals(structuralFormula); }
