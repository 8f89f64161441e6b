// SPDX-License-Identifier: MIT
#pragma once
// What names --scheme=2012 adds to a run: the Li2O and H2O columns of a table, which only the
// 2012 formula reads, and the 2012 evaluation of a sample.

#include <string>
#include <vector>

#include "ima2012/ima2012_evaluate.h"
#include "input/table_reader.h"
#include "model/sample_file.h"

// The first column of a table that names Li2O and H2O, -1 for none.
struct ExtraColumns {
  int li2O = -1, h2O = -1;
};
ExtraColumns FindExtraColumns(const TableLayout& layout);

// The headers of `ignored` that are not the extra columns.
std::vector<std::string> ReadBesides(const std::vector<std::string>& ignored,
                                     const TableLayout& layout, const ExtraColumns& columns);

// A row's Li2O and H2O: an empty cell or "*" is not determined; a cell that is no number
// throws TableError naming the line, the column and the cell.
ExtraOxides ReadExtraOxides(const ExtraColumns& columns, const TableLayout& layout,
                            const TableRow& row);

// The 2012 formula and name of a sample, with the OxideTable of the loaded structure as the
// 1978 evaluation reads it.
void EvaluateNames2012(const SampleRecord& record, const ExtraOxides& extra, WAnions wAnions,
                       Ima2012Result& result);
