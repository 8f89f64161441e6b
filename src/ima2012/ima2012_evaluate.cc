// SPDX-License-Identifier: MIT
#include "ima2012/ima2012_evaluate.h"

const std::array<std::string_view, kIma2012WarningCount> kIma2012WarningCodes = {
    "fe3_not_estimated", "oh_clamped", "halogens_over_2", "monoclinic_assumed",
    "no_root_name",      "a_over_1",   "no_cations",
};

void EvaluateIma2012(const OxideWeights& weights, int structure, const ExtraOxides& extra,
                     WAnions wAnions, Ima2012Result& result) {
  CalculateIma2012Formula(weights, structure, extra, wAnions, result.formula);
  if (result.formula.warnings & kNoCations) {
    result.name.group = result.name.subgroup = result.name.root = {};
    result.name.name.length = 0;
    result.name.warnings = 0;
  } else {
    NameIma2012Formula(result.formula.sites, result.name);
  }
  result.warnings = result.formula.warnings | result.name.warnings;
}
