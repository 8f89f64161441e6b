// SPDX-License-Identifier: MIT
#pragma once
// Distribution of one method's cation numbers, or of methods 1 to 4 at once, over the T, C, B
// and A sites.

#include "formula/lane_types.h"
#include "formula/structural_formula.h"

// Normalised numbers per formula unit: of one method (float) or of methods 1..4 (Float4). Fe
// is all iron for Structure A and the ferrous iron for Structure B; ferric is the estimate E
// (Structure A) or the analysed Fe3 (Structure B).
template <class T>
struct SiteInputsOf {
  T si{}, ti{}, al{}, cr{}, fe{}, ferric{}, mn{}, mg{}, ca{}, na{}, k{}, cl{}, f{};
};
using SiteInputs = SiteInputsOf<float>;

// Fills rows 1-4, 6-13, 15-19, 21-23, 25 and 26 of a column; the total rows stay as they were.
// structure: 1 (ferric iron estimated from the charge) or 2 (ferric iron analysed).
void AllocateSites(const SiteInputs& in, int structure, FormulaColumn& column);

// Inputs of at most this magnitude in every lane (so neither NaN nor infinite) take the lanes'
// quick way.
constexpr float kLaneBound = 0x1p100f;

// The same for methods 1 to 4 at once, lane m - 1 into column m: the bits of four single runs.
// `withinBound`: the caller knows every input to be within kLaneBound, which then goes untested.
void AllocateSites(const SiteInputsOf<Float4>& in, int structure, StructuralFormula& formula,
                   bool withinBound = false);
