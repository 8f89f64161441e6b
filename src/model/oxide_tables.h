// SPDX-License-Identifier: MIT
#pragma once
// The constant tables of the formula calculation: variable names and oxide constants of the
// open file structure, the 28 site labels, the field positions of the data screen and the
// five plot symbols. All tables are indexed from 1.

#include <array>
#include <cstdint>
#include <string>

#include "model/sample_file.h"

constexpr int kMaxOxides = kMaxVariables - 1;  // every variable but "Total"
constexpr int kSiteCount = 28;
constexpr int kMethodCount = 5;
constexpr int kFieldCount = 15;

// Chemical constants of one oxide (or halogen) row, as 32-bit values of the decimal texts.
struct OxideConstants {
  std::string oxideName;
  float molecularWeight = 0;  // grams per mole of the oxide formula unit (of the atom for Cl, F)
  float oxygens = 0;          // oxygens per formula unit; 1 for Cl and F (one halogen atom)
  float cationsPerOxygen = 0;
  float charge = 0;  // cation valence; 0 for Cl and F
};

// Row numbers of each oxide in the loaded OxideTable. fe3 is 0 when the structure has no
// Fe2O3 (Structure A).
struct OxideRows {
  int si, ti, al, cr, fe, fe3, mn, mg, ca, na, k, cl, f;
};

// The numbers of one structure's OxideTable, constant for the whole run: what a calculation
// reads when it must not depend on which tables are loaded (several at once, on threads).
struct OxideNumbers {
  int count = 0;  // oxide rows 1..count: 12 for Structure A, 13 for Structure B
  OxideRows rows{};
  // The 32-bit constants of the OxideTable, widened (exactly) to double once, as every formula
  // that reads them works in double.
  std::array<double, kMaxOxides + 1> molecularWeight{}, oxygens{}, cationsPerOxygen{}, charge{};
};

// The OxideTable numbers of structure 1 (A) or 2 (B); any other value gives those of A, the
// structure of the start state.
const OxideNumbers& OxideNumbersOf(int structure);

// The structure-dependent tables, selected by LoadStructureTables. The variable count is
// sampleFile.variableCount; the OxideTable has one row less (no "Total").
extern int tablesStructure;  // 1 or 2: the structure the tables below belong to
extern std::array<std::string, kMaxVariables + 1> variableNames;  // VariableNames
extern std::array<OxideConstants, kMaxOxides + 1> oxideTable;     // OxideTable
extern OxideRows oxideRows;

// Row labels of the StructuralFormula, "TSi" .. "SUM OXY".
extern const std::array<const char*, kSiteCount + 1> kSiteLabels;

// Number of oxide rows of the loaded tables: 12 for Structure A, 13 for Structure B.
int OxideCount();

// Selects the tables of structure 1 (A, without Fe2O3) or 2 (B, with Fe2O3) that every
// calculation reads; any other value leaves the variable and oxide tables as they were. A batch
// command that reads samples into a SampleFile of its own selects them with this alone.
void SelectStructureTables(int structure);

// SelectStructureTables for the open data file: also sets sampleFile.variableCount.
void LoadStructureTables(int structure);

void ResetStructureTables();  // Structure A, the tables of the start state
