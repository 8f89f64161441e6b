// SPDX-License-Identifier: MIT
#pragma once
// One sample's formula calculation in a record of its own, so that several can run at once:
// the weights read once from its texts, the 23-oxygen basis computed once, the analysis totals
// and the StructuralFormula.

#include "formula/normalisation.h"
#include "formula/structural_formula.h"

struct FormulaRecord {
  int structure = 1;  // 1 (A) or 2 (B): the OxideTable the numbers belong to
  OxideWeights weights;
  CationBasis basis;
  AnalysisTotals totals;
  StructuralFormula formula;
};

// The record of the current sample: what the menu's commands calculate and read.
extern FormulaRecord currentFormula;
