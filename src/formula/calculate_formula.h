// SPDX-License-Identifier: MIT
#pragma once
// The structural formula of one sample by the methods 1 to 4 and their mean, method 5: a
// re-entrant core on a FormulaRecord, and CalculateFormula on the current sample.

#include "formula/formula_record.h"
#include "model/sample_file.h"

// What every method of the sample shares, from its texts read once with the OxideTable of
// `structure` (1 or 2): weights, analysis totals and the 23-oxygen basis. Leaves the formula
// as it was.
void ReadAnalysis(const SampleRecord& sample, int structure, FormulaRecord& record);

// Column m (1..4) of the record's formula from its basis; every row but the totals.
void AllocateMethod(FormulaRecord& record, int method);

// Column 5, rows 1..26, as the mean of columns 2 and 4.
void AverageMethods2And4(StructuralFormula& formula);

// Columns 1 to 4 and their mean column 5 from the record's basis: the four runs of
// CalculateFormula for one sample, which come out the same whether the mean is taken after
// every run or once after the last.
void CalculateAllMethods(FormulaRecord& record);

// Column m (1..5) of the record's formula with just the columns it needs: m itself for 1 to
// 4; columns 2 and 4 and their mean for 5. A writer of one method's formula needs no more.
void CalculateMethodColumn(FormulaRecord& record, int method);

// Computes column m (1..4) of the StructuralFormula of sampleFile.records[currentSample]
// with the loaded tables, then column 5 as the mean of columns 2 and 4, and sets the three
// analysis totals. The total rows are left to ComputeFormulaTotals. Never fails.
void CalculateFormula(int method);
