// SPDX-License-Identifier: MIT
#pragma once
// The calculation's program-wide state, for a fresh start without the rest of the program.

// The open file's records, the structure tables, the StructuralFormula and the classification
// back to their start values; ResetProgramState calls it, and so do the calculation's tests.
void ResetCalculationState();
