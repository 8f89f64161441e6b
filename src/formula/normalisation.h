// SPDX-License-Identifier: MIT
#pragma once
// From the weight percents of one sample to normalised cation numbers: oxygen proportions,
// cations on 23 oxygens, the divisors of methods 1 to 4 and the ferric-iron estimate. Every
// quantity is a 32-bit float rounded where it is stored; each formula is evaluated in double
// from the stored operands.

#include <array>

#include "formula/lane_types.h"
#include "model/oxide_tables.h"
#include "model/sample_file.h"

// Weight percents of oxide rows 1..count (the variables without "Total"), 0 for "*" or "".
struct OxideWeights {
  int count = 0;
  std::array<float, kMaxOxides + 1> w{};  // index 0 unused
};

// Weights of the first `count` values of a sample (at most kMaxOxides); "Total" is never read.
OxideWeights ReadWeights(const SampleRecord& sample, int count);

// w(1) + ... + w(count), added in double in row order and rounded once: the analysis total
// of a formula calculation. The sample editor stores the same number as a sample's total.
float OxideTotal(const OxideWeights& weights);
float OxideTotal(const SampleRecord& sample, int count);

// 16 x (w(F) / 38 + w(Cl) / 70.914): the oxygen that F and Cl stand in for.
float HalogenCorrection(const OxideWeights& weights, const OxideRows& rows);

// What an analysis gives before a method is chosen, with the OxideTable of its structure.
struct CationBasis {
  int structure = 1;                          // 1 (A) or 2 (B), whose OxideTable it used
  int count = 0;                              // oxide rows 1..count
  std::array<float, kMaxOxides + 1> c{};      // cations (and halogen atoms) per 23 oxygens
  float oxygenSum = 0;                        // P, without the halogens
  float factor = 0;                           // 23 / P, or 0 without oxygen
  float cationSum = 0;                        // S, without the halogens
  std::array<float, kMethodCount> divisor{};  // d of methods 1..4
};
// With the OxideTable of `structure` (1 or 2), whatever tables are loaded; the weights are
// those of its rows.
CationBasis ComputeCationBasis(const OxideWeights& weights, int structure);
// The same into basis, every field written: no copy and no clearing first.
void ComputeCationBasis(const OxideWeights& weights, int structure, CationBasis& basis);

// The cation numbers of one method (float) or of methods 1..4 at once (Float4). q has no
// initial value: Normalise and NormaliseMethods write every row of it.
template <class T>
struct NormalisationOf {
  std::array<T, kMaxOxides + 1> q;  // c / d, or 0 when d is 0 and beyond the count
  T charge{};                       // Q, the cation charge
  T ferric{};                       // E = 46 - Q when 46 >= Q, else 0
};
using Normalisation = NormalisationOf<float>;
// Method 1..4. Only Structure A uses the charge and the estimate, so Structure B leaves both 0.
Normalisation Normalise(const CationBasis& basis, int method);
// Methods 1 to 4, lane m - 1 holding method m: the bits of the four single runs. `withinBound`
// is set when every lane of q, the charge and the estimate is known to be a number of at most
// 2^87 in magnitude.
NormalisationOf<Float4> NormaliseMethods(const CationBasis& basis, bool& withinBound);
