// SPDX-License-Identifier: MIT
#include "model/oxide_tables.h"

namespace {

struct OxideEntry {
  const char* name;
  float molecularWeight;
  float oxygens;
  float cationsPerOxygen;
  float charge;
};

// The sesquioxides carry 0.667 cations per oxygen, not 2/3: on 23 oxygens their charge sum
// then comes out just above 46, which keeps the ferric estimate of the plain formula at 0.
constexpr OxideEntry kStructureB[] = {
    {"SiO2", 60.09f, 2, 0.5f, 4}, {"TiO2", 79.9f, 2, 0.5f, 4}, {"Al2O3", 101.94f, 3, 0.667f, 3},
    {"Cr2O3", 152, 3, 0.667f, 3}, {"FeO", 71.85f, 1, 1, 2},    {"Fe2O3", 159.7f, 3, 0.667f, 3},
    {"MnO", 70.94f, 1, 1, 2},     {"MgO", 40.32f, 1, 1, 2},    {"CaO", 56.08f, 1, 1, 2},
    {"Na2O", 61.98f, 1, 2, 1},    {"K2O", 94.20f, 1, 2, 1},    {"Cl", 35.457f, 1, 1, 0},
    {"F", 19.0f, 1, 1, 0},
};
constexpr int kFe2O3Entry = 5;  // index of "Fe2O3" in kStructureB, left out of Structure A

constexpr OxideRows kRowsA = {1, 2, 3, 4, 5, 0, 6, 7, 8, 9, 10, 11, 12};
constexpr OxideRows kRowsB = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};

constexpr OxideNumbers NumbersOf(int structure) {
  OxideNumbers numbers;
  numbers.rows = structure == 2 ? kRowsB : kRowsA;
  for (int e = 0; e < static_cast<int>(std::size(kStructureB)); ++e) {
    if (structure == 1 && e == kFe2O3Entry) continue;
    const OxideEntry& entry = kStructureB[e];
    const int row = ++numbers.count;
    numbers.molecularWeight[row] = entry.molecularWeight;
    numbers.oxygens[row] = entry.oxygens;
    numbers.cationsPerOxygen[row] = entry.cationsPerOxygen;
    numbers.charge[row] = entry.charge;
  }
  return numbers;
}

constexpr OxideNumbers kNumbersA = NumbersOf(1);
constexpr OxideNumbers kNumbersB = NumbersOf(2);

// The oxygen proportion of a row is 0 where oxygens x molecular weight is 0; no row of these
// tables has that, so the calculation leaves the test out.
constexpr bool EveryRowHasOxygen() {
  for (const OxideEntry& entry : kStructureB) {
    if (double{entry.oxygens} * entry.molecularWeight == 0) return false;
  }
  return true;
}
static_assert(EveryRowHasOxygen());

}  // namespace

int tablesStructure = 1;
std::array<std::string, kMaxVariables + 1> variableNames;
std::array<OxideConstants, kMaxOxides + 1> oxideTable;
OxideRows oxideRows = kRowsA;

const std::array<const char*, kSiteCount + 1> kSiteLabels = {
    "",         "TSi", "TAl", "TFe3+",    "TTi",      "SUM IN T", "CAl",      "CCr",
    "CFe3+",    "CTi", "CMg", "CFe2+",    "CMn",      "CCa",      "SUM IN C", "BMg",
    "BFe2+",    "BMn", "BCa", "BNa",      "SUM IN B", "ACa",      "ANa",      "AK",
    "SUM IN A", "CCl", "CF",  "SUM CATS", "SUM OXY",
};

const OxideNumbers& OxideNumbersOf(int structure) { return structure == 2 ? kNumbersB : kNumbersA; }

int OxideCount() { return VariableCountOf(tablesStructure) - 1; }

namespace {

void SelectTables(int structure) {
  tablesStructure = structure;
  oxideRows = structure == 2 ? kRowsB : kRowsA;
  int row = 0;
  for (int e = 0; e < static_cast<int>(std::size(kStructureB)); ++e) {
    if (structure == 1 && e == kFe2O3Entry) continue;
    const OxideEntry& entry = kStructureB[e];
    ++row;
    oxideTable[row] = {entry.name, entry.molecularWeight, entry.oxygens, entry.cationsPerOxygen,
                       entry.charge};
    variableNames[row] = entry.name;
  }
  // Rows past the structure's last oxide must not keep an entry of the other structure.
  for (int r = row + 1; r <= kMaxOxides; ++r) oxideTable[r] = OxideConstants{};
  variableNames[row + 1] = "Total";
  for (int v = row + 2; v <= kMaxVariables; ++v) variableNames[v].clear();
}

// The tables exist from program start, with Structure A selected like the empty SampleFile.
[[maybe_unused]] const bool kStartTablesSelected = (SelectTables(1), true);

}  // namespace

void SelectStructureTables(int structure) {
  if (structure == 1 || structure == 2) SelectTables(structure);
}

void LoadStructureTables(int structure) {
  SelectStructureTables(structure);
  if (structure == 1 || structure == 2) sampleFile.variableCount = VariableCountOf(structure);
}

void ResetStructureTables() { SelectTables(1); }
