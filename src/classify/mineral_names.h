#pragma once
// The mineral name of a classified formula under the 1978 nomenclature, one operation per
// group. Each sets the result's mineralName, to "" when no name field fits; they are called
// by ClassifyFormula once the group's parameters are set.

#include "classify/classification_result.h"
#include "formula/structural_formula.h"

// The block (1..4) of the Calcic names that the result's (Na+K)A, Ti, AlVI and Fe3+ select,
// 0 when none does (with a NaN among them).
int CalcicBlock(const ClassificationResult& result);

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
