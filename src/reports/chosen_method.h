// SPDX-License-Identifier: MIT
#pragma once
// The FormulaMethod picked in the method dialog, read by the single-method commands.

#include <cstdint>

extern int16_t chosenMethod;  // 1..5

void ResetChosenMethod();  // method 1, so a reader never meets a method outside 1..5
