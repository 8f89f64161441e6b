// SPDX-License-Identifier: MIT
#pragma once
// The full-screen sample editor behind "EDIT/ENTER DATA".

#include <array>
#include <cstdint>
#include <string>

#include "model/oxide_tables.h"

// Screen position (row, column) of a field of the sample data screen.
struct FieldPosition {
  int16_t row = 0;
  int16_t column = 0;
};

// FieldPositions: fields 1..kFieldCount in rows of three, the same for both structures.
extern const std::array<FieldPosition, kFieldCount + 1> kFieldPositions;

// Asks for sample names and walks through the value fields of each sample until Esc. Sets
// shell.modified when it stored a value or added a sample.
void RunSampleEditor();

// Stores the sum of the current sample's values 1..variableCount - 1 as its total, with two
// decimals, and shows it in the total field: in 0x07 for a new sample (one beyond
// sampleCount), in 0x70 for one that existed.
void RecomputeTotal();
