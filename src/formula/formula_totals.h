#pragma once
// The six total rows of the StructuralFormula.

// Fills "SUM IN T", "SUM IN C", "SUM IN B", "SUM IN A", "SUM CATS" and "SUM OXY" of all five
// methods from whatever the site rows hold. CCl and CF enter no total.
void ComputeFormulaTotals();
