// SPDX-License-Identifier: MIT
// Every end member of tests/data/ima2012/end_members.csv (made from its formula by
// tests/ima2012/end_members.py) is named exactly as its formula's species, and so is the
// composition 2 % of the way towards an interior point of its root's field: with Fe2O3 as
// analysed, and those without Fe3+ again with FeO as total iron, whose estimate must find no
// Fe3+ in them.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ima2012/ima2012_evaluate.h"
#include "model/oxide_tables.h"

namespace {

std::vector<std::string> SplitCsv(const std::string& line) {
  std::vector<std::string> cells;
  std::stringstream in(line);
  std::string cell;
  while (std::getline(in, cell, ',')) cells.push_back(cell);
  return cells;
}

// The oxide row of a column of the file in Structure B, whose rows the file's columns follow.
int RowOf(const std::string& column) {
  const OxideRows& r = OxideNumbersOf(2).rows;
  const std::pair<const char*, int> rows[] = {
      {"SiO2", r.si},   {"TiO2", r.ti}, {"Al2O3", r.al}, {"Cr2O3", r.cr}, {"FeO", r.fe},
      {"Fe2O3", r.fe3}, {"MnO", r.mn},  {"MgO", r.mg},   {"CaO", r.ca},   {"Na2O", r.na},
      {"K2O", r.k},     {"F", r.f},     {"Cl", r.cl}};
  for (const auto& [name, row] : rows)
    if (column == name) return row;
  return 0;
}

TEST(Ima2012EndMembers, EachIsNamedAsItsFormulaAndStaysSoTwoPercentInside) {
  std::ifstream in(std::string(KALDORIX_TEST_DATA) + "/ima2012/end_members.csv");
  ASSERT_TRUE(in) << "tests/data/ima2012/end_members.csv";
  std::string line;
  std::getline(in, line);
  const std::vector<std::string> header = SplitCsv(line);
  ASSERT_GE(header.size(), 4u);
  int rows = 0;
  while (std::getline(in, line)) {
    const std::vector<std::string> cells = SplitCsv(line);
    ASSERT_EQ(cells.size(), header.size()) << line;
    const std::string label = cells[0];
    const std::string expected = label.substr(0, label.find(' '));
    const WAnions w = cells[2] == "oxo" ? WAnions::kOxo : WAnions::kHydroxyl;
    bool ferric = false;
    for (int structure : {2, 1}) {
      OxideWeights weights;
      weights.count = OxideNumbersOf(structure).count;
      for (std::size_t i = 3; i < cells.size(); ++i) {
        int row = RowOf(header[i]);
        ASSERT_GT(row, 0) << header[i];
        if (header[i] == "Fe2O3") ferric = std::stof(cells[i]) != 0;
        if (structure == 1 && header[i] == "Fe2O3") continue;
        // Structure A has no Fe2O3 row: the rows after it move up by one.
        if (structure == 1 && row > OxideNumbersOf(2).rows.fe3) --row;
        weights.w[static_cast<std::size_t>(row)] = std::stof(cells[i]);
      }
      if (structure == 1 && ferric) continue;
      Ima2012Result result;
      EvaluateIma2012(weights, structure, ExtraOxides{}, w, result);
      EXPECT_EQ(result.name.name.View(), expected) << label << ", structure " << structure;
      EXPECT_EQ(result.name.root, cells[1]) << label;
      EXPECT_EQ(result.name.group, w == WAnions::kOxo ? "oxo" : "OH-F-Cl") << label;
      if (structure == 1) {
        EXPECT_LT(result.formula.fe3Used, 0.005) << label;
      }
    }
    ++rows;
  }
  EXPECT_EQ(rows, 140);
}

}  // namespace
