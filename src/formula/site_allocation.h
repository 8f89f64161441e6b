#pragma once
// Distribution of one method's cation numbers over the T, C, B and A sites.

#include "formula/structural_formula.h"

// Normalised numbers per formula unit. Fe is all iron for Structure A and the ferrous iron
// for Structure B; ferric is the estimate E (Structure A) or the analysed Fe3 (Structure B).
struct SiteInputs {
  float si = 0, ti = 0, al = 0, cr = 0, fe = 0, ferric = 0, mn = 0, mg = 0, ca = 0, na = 0, k = 0,
        cl = 0, f = 0;
};

// Fills rows 1-4, 6-13, 15-19, 21-23, 25 and 26 of a column; the total rows stay as they were.
// structure: 1 (ferric iron estimated from the charge) or 2 (ferric iron analysed).
void AllocateSites(const SiteInputs& in, int structure, FormulaColumn& column);
