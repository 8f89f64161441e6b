// SPDX-License-Identifier: MIT
#pragma once
// The printed formula table of one sample: its analysis, its StructuralFormula under the five
// methods side by side, and the group and name that each method gives.

#include <string>
#include <vector>

constexpr int kTableLineCount = 66;  // one 11-inch page at 6 lines per inch

// The table of sample currentSample as the last EvaluateSample and ComputeFormulaTotals left
// it, in the layout of the open file's structure: 66 lines of code page 437, none broken at 80
// columns, no control byte among them. The strings of `lines` are reused.
void FormulaTableLines(std::vector<std::string>& lines);

// The tables of samples first..last of the open file (each evaluated in turn) as a text job's
// bytes, every line ended by CR LF: what the folder destination receives from entries 6 and 7.
std::string FormulaTablesText(int first, int last);
