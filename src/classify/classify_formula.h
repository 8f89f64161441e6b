#pragma once
// Group assignment of one method's formula: parameters, group, diagram code and name.

// Classifies column m (1..5) of the StructuralFormula into classification[m] and sets the
// DiagramsUsed flag of its diagram. A formula that fits no group (possible only with
// negative or non-finite site values) is left with a cleared result and diagram code 0.
void ClassifyFormula(int method);

// MgRatio, XValue (TSi), NaKA, Ti, Fe3 and AlVI of the Fe-Mg-Mn, Calcic and Sodic-Calcic
// groups.
void DeriveParameters(int method);

// MgRatio, Fe3, AlVI, XValue (Fe3+ / (Fe3+ + AlVI)) and NaKA of the Alkali group.
void DeriveAlkaliParameters(int method);
