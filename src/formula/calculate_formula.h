#pragma once
// One method's structural formula of the current sample.

#include "formula/normalisation.h"

// Computes column m (1..4) of the StructuralFormula of sampleFile.records[currentSample]
// with the loaded tables, then column 5 as the mean of columns 2 and 4, and sets the three
// analysis totals. The total rows are left to ComputeFormulaTotals. Never fails.
void CalculateFormula(int method);

// The same from weights already read, so that one sample's four runs read its texts once.
void CalculateFormulaFromWeights(const OxideWeights& weights, const CationBasis& basis, int method);
