// SPDX-License-Identifier: MIT
#pragma once
// One analysis under the 2012 nomenclature: its formula and its name, re-entrant.

#include <array>
#include <string_view>

#include "ima2012/ima2012_formula.h"
#include "ima2012/ima2012_names.h"

struct Ima2012Result {
  Ima2012Formula formula;
  Ima2012Name name;
  uint32_t warnings = 0;  // of the formula and the name
};

// The short codes the output carries, by bit of Ima2012Warning.
extern const std::array<std::string_view, kIma2012WarningCount> kIma2012WarningCodes;

// The weights are those of `structure`'s oxide rows, as a FormulaRecord holds them.
void EvaluateIma2012(const OxideWeights& weights, int structure, const ExtraOxides& extra,
                     WAnions wAnions, Ima2012Result& result);
