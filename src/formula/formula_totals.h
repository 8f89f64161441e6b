// SPDX-License-Identifier: MIT
#pragma once
// The six total rows of the StructuralFormula.

#include "formula/structural_formula.h"

// Fills "SUM IN T", "SUM IN C", "SUM IN B", "SUM IN A", "SUM CATS" and "SUM OXY" of one
// column from whatever its site rows hold. CCl and CF enter no total.
void ComputeColumnTotals(FormulaColumn& column);

// The totals of all five methods of a formula.
void ComputeFormulaTotals(StructuralFormula& formula);

// The totals of all five methods of the current sample's StructuralFormula.
void ComputeFormulaTotals();
