// SPDX-License-Identifier: MIT
// The 2012 formula and name of any weights: the first byte chooses the structure, the W
// anions and whether Li2O and H2O are given; the rest are the 32-bit weights, in oxide-row
// order, then Li2O and H2O. Whatever the numbers, the result is well formed: a name only
// with its root, within its buffer, and for finite weights of 0 or more finite site sums,
// Fe3+ bounds in order and W within 2 unless F and Cl exceed it.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz_check.h"
#include "ima2012/ima2012_evaluate.h"
#include "model/oxide_tables.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int structure = data[0] & 1 ? 2 : 1;
  const WAnions w = data[0] & 2 ? WAnions::kOxo : WAnions::kHydroxyl;
  ExtraOxides extra;
  extra.hasLi2O = data[0] & 4;
  extra.hasH2O = data[0] & 8;
  OxideWeights weights;
  weights.count = OxideNumbersOf(structure).count;
  float values[kMaxOxides + 2] = {};
  std::memcpy(values, data + 1, std::min(size - 1, sizeof values));
  bool tame = true;
  for (int i = 1; i <= weights.count; ++i) {
    weights.w[static_cast<std::size_t>(i)] = values[i - 1];
    tame = tame && std::isfinite(values[i - 1]) && values[i - 1] >= 0 && values[i - 1] < 1e6f;
  }
  extra.li2O = values[kMaxOxides];
  extra.h2O = values[kMaxOxides + 1];
  tame = tame && std::isfinite(extra.li2O) && extra.li2O >= 0 && extra.li2O < 1e6f &&
         std::isfinite(extra.h2O) && extra.h2O >= 0 && extra.h2O < 1e6f;
  Ima2012Result result;
  EvaluateIma2012(weights, structure, extra, w, result);
  FUZZ_REQUIRE(result.name.name.length <= sizeof result.name.name.text, "name within its buffer");
  FUZZ_REQUIRE(result.name.name.length == 0 || !result.name.root.empty(), "a name has a root");
  if (tame && !(result.warnings & kNoCations)) {
    const Ima2012Formula& f = result.formula;
    const Ima2012Sites& s = f.sites;
    for (double x : {s.A(), s.B(), s.C(), s.T(), s.W(), f.fe3Min, f.fe3Max, f.fe3Used})
      FUZZ_REQUIRE(std::isfinite(x), "finite formula");
    FUZZ_REQUIRE(f.fe3Min <= f.fe3Max + 1e-9 * (1 + f.fe3Max), "Fe3+ bounds in order");
    FUZZ_REQUIRE(s.W() <= 2 + 1e-9 || (result.warnings & kHalogensOver2),
                 "W within 2 unless F and Cl exceed it");
  }
  return 0;
}
