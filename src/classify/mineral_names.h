#pragma once
// The mineral name of a classified formula under the 1978 nomenclature, one operation per
// group. Each sets classification[m].mineralName, to "" when no name field fits; they are
// called by ClassifyFormula once the group's parameters are set.

void NameFeMgMn(int method);
void NameCalcic(int method);
void NameSodicCalcic(int method);
void NameAlkali(int method);
