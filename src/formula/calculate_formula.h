#pragma once
// One method's structural formula of the current sample.

#include "formula/normalisation.h"

// Computes column m (1..4) of the StructuralFormula of sampleFile.records[currentSample]
// with the loaded tables, then column 5 as the mean of columns 2 and 4, and sets the three
// analysis totals. The total rows are left to ComputeFormulaTotals. Never fails.
void CalculateFormula(int method);

// The three steps of CalculateFormula, for a caller that runs all four methods of a sample:
// the totals and column 5 come out the same whether they are set after every run or once
// after the last.
void SetAnalysisTotals(const OxideWeights& weights);
void AllocateMethod(const CationBasis& basis, int method);  // column m, 1..4
void AverageMethods2And4();                                 // column 5, rows 1..26
