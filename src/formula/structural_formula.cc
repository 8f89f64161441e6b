// SPDX-License-Identifier: MIT
#include "formula/structural_formula.h"

#include "formula/formula_record.h"

FormulaRecord currentFormula;
StructuralFormula& structuralFormula = currentFormula.formula;
float& oxideTotal = currentFormula.totals.oxideTotal;
float& halogenCorrection = currentFormula.totals.halogenCorrection;
float& correctedTotal = currentFormula.totals.correctedTotal;

void ResetStructuralFormula() { currentFormula = FormulaRecord{}; }
