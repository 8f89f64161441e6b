// SPDX-License-Identifier: MIT
#pragma once
// Group assignment of one method's formula: parameters, group, diagram code and name.

#include "classify/classification_result.h"
#include "formula/structural_formula.h"

// Classifies one method's column of a formula into `result` and sets the flag of its diagram
// in `used`. A formula that fits no group (possible only with negative or non-finite site
// values) is left with a cleared result and diagram code 0.
void ClassifyFormula(const FormulaColumn& column, ClassificationResult& result, DiagramFlags& used);

// MgRatio, XValue (TSi), NaKA, Ti, Fe3 and AlVI of the Fe-Mg-Mn, Calcic and Sodic-Calcic
// groups.
void DeriveParameters(const FormulaColumn& column, ClassificationResult& result);

// MgRatio, Fe3, AlVI, XValue (Fe3+ / (Fe3+ + AlVI)) and NaKA of the Alkali group.
void DeriveAlkaliParameters(const FormulaColumn& column, ClassificationResult& result);

// The same for method m (1..5) of the current sample: column m of the StructuralFormula into
// classification[m] and DiagramsUsed.
void ClassifyFormula(int method);
void DeriveParameters(int method);
void DeriveAlkaliParameters(int method);
