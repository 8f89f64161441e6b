#pragma once
// The full-screen sample editor behind "EDIT/ENTER DATA".

#include <string>

// Asks for sample names and walks through the value fields of each sample until Esc. Sets
// shell.modified when it stored a value or added a sample.
void RunSampleEditor();

// Stores the sum of the current sample's values 1..variableCount - 1 as its total, with two
// decimals, and shows it in the total field: in 0x07 for a new sample (one beyond
// sampleCount), in 0x70 for one that existed.
void RecomputeTotal();
