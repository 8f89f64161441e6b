// SPDX-License-Identifier: MIT
#pragma once
// The mineral name of a classified formula under the 1978 nomenclature, one operation per
// group. Each sets the result's mineralName, to "" when no name field fits, and the name block
// (ClassificationResult::block) that the group's parameters select; they are called by
// ClassifyFormula once those parameters are set.

#include "classify/classification_result.h"
#include "formula/structural_formula.h"

// The Fe-Mg-Mn rules also read the Mn, Mg and Fe rows of the method's column.
void NameFeMgMn(const FormulaColumn& column, ClassificationResult& result);
void NameCalcic(ClassificationResult& result);
void NameSodicCalcic(ClassificationResult& result);
void NameAlkali(ClassificationResult& result);

// The same for method m (1..5) of the current sample: classification[m].
void NameFeMgMn(int method);
void NameCalcic(int method);
void NameSodicCalcic(int method);
void NameAlkali(int method);
