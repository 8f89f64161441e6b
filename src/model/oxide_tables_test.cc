// SPDX-License-Identifier: MIT
#include "model/oxide_tables.h"

#include <gtest/gtest.h>

#include "classify/calculation_state.h"

namespace {

class OxideTablesTest : public testing::Test {
 protected:
  void SetUp() override { ResetCalculationState(); }
};

TEST_F(OxideTablesTest, SelectingTheTablesAloneLeavesTheOpenFileAlone) {
  SelectStructureTables(2);
  EXPECT_EQ(oxideTable[6].oxideName, "Fe2O3");
  EXPECT_EQ(sampleFile.variableCount, 13);
}

TEST_F(OxideTablesTest, StructureAAfterBConsultsNoRowOfB) {
  LoadStructureTables(2);
  EXPECT_EQ(sampleFile.variableCount, 14);
  EXPECT_EQ(oxideTable[6].oxideName, "Fe2O3");
  EXPECT_EQ(oxideTable[13].oxideName, "F");

  LoadStructureTables(1);
  EXPECT_EQ(sampleFile.variableCount, 13);
  EXPECT_EQ(OxideCount(), 12);
  EXPECT_EQ(oxideTable[6].oxideName, "MnO");
  EXPECT_EQ(oxideTable[6].molecularWeight, 70.94f);
  EXPECT_EQ(oxideTable[12].oxideName, "F");
  EXPECT_EQ(oxideTable[13].oxideName, "");
  EXPECT_EQ(oxideTable[13].charge, 0);
  EXPECT_EQ(variableNames[13], "Total");
  EXPECT_EQ(variableNames[14], "");
  EXPECT_EQ(oxideRows.fe3, 0);
  EXPECT_EQ(oxideRows.mn, 6);
}

TEST_F(OxideTablesTest, NamedRowsPointAtTheOxidesOfTheirNames) {
  for (int structure : {1, 2}) {
    SCOPED_TRACE(structure);
    LoadStructureTables(structure);
    const OxideRows& r = oxideRows;
    const std::pair<int, const char*> rows[] = {
        {r.si, "SiO2"}, {r.ti, "TiO2"}, {r.al, "Al2O3"}, {r.cr, "Cr2O3"},
        {r.fe, "FeO"},  {r.mn, "MnO"},  {r.mg, "MgO"},   {r.ca, "CaO"},
        {r.na, "Na2O"}, {r.k, "K2O"},   {r.cl, "Cl"},    {r.f, "F"},
    };
    for (const auto& [row, name] : rows) EXPECT_EQ(oxideTable[row].oxideName, name);
    if (structure == 2) {
      EXPECT_EQ(oxideTable[r.fe3].oxideName, "Fe2O3");
    }
  }
}

TEST_F(OxideTablesTest, UnknownStructureKeepsTheLoadedTables) {
  LoadStructureTables(2);
  LoadStructureTables(3);
  EXPECT_EQ(sampleFile.variableCount, 14);
  EXPECT_EQ(tablesStructure, 2);
  EXPECT_EQ(oxideTable[6].oxideName, "Fe2O3");
}

}  // namespace
