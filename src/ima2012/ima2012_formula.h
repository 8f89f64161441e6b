// SPDX-License-Identifier: MIT
#pragma once
// The formula A B2 C5 T8 O22 W2 of the 2012 amphibole nomenclature from one analysis: the
// ferric-iron bounds of its cation normalisations, the estimate it uses, the sites and the W
// anions (doc/nomenclature-2012.md, "Formula").

#include <cstdint>

#include "formula/normalisation.h"

// How the W anions are found when no H2O is analysed.
enum class WAnions : uint8_t {
  kHydroxyl,  // OH = 2 - F - Cl
  kOxo,       // OH = 2 - F - Cl - 2 Ti: Ti in C is balanced by O2- at W
};

// What an analysis holds beyond the oxides of its structure: Li2O and H2O in wt%, each when
// the input gives it (a determined value, 0 included).
struct ExtraOxides {
  bool hasLi2O = false, hasH2O = false;
  float li2O = 0, h2O = 0;
};

// Warnings of the 2012 calculation, one bit each, in the order of kIma2012WarningCodes.
enum Ima2012Warning : uint32_t {
  kFe3NotEstimated = 1u << 0,    // the cation-sum limits exclude each other: all iron ferrous
  kOhClamped = 1u << 1,          // OH came out below 0 and was set to 0
  kHalogensOver2 = 1u << 2,      // F + Cl above 2 apfu: W holds them alone
  kMonoclinicAssumed = 1u << 3,  // a Mg-Fe-Mn amphibole named as monoclinic
  kNoRootName = 1u << 4,         // group and subgroup known, no root name of this program fits
  kAOver1 = 1u << 5,             // the A site holds more than 1 apfu
  kNoCations = 1u << 6,          // nothing to normalise: no formula
};
constexpr int kIma2012WarningCount = 7;

// Cations per formula unit by site; Fe2 and Fe3 apart, Mn as Mn2+.
struct Ima2012Sites {
  double tSi = 0, tAl = 0, tTi = 0;
  double cAl = 0, cTi = 0, cCr = 0, cFe3 = 0, cMg = 0, cFe2 = 0, cMn = 0, cLi = 0;
  double bMg = 0, bFe2 = 0, bMn = 0, bLi = 0, bCa = 0, bNa = 0;
  double aNa = 0, aK = 0, aCa = 0, aLi = 0;
  double wOH = 0, wF = 0, wCl = 0, wO = 0;

  double T() const { return tSi + tAl + tTi; }
  double C() const { return cAl + cTi + cCr + cFe3 + cMg + cFe2 + cMn + cLi; }
  double B() const { return bMg + bFe2 + bMn + bLi + bCa + bNa; }
  double A() const { return aNa + aK + aCa + aLi; }
  double W() const { return wOH + wF + wCl + wO; }
};

struct Ima2012Formula {
  double fe3Min = 0, fe3Max = 0, fe3Used = 0;  // Fe3+ apfu
  Ima2012Sites sites;
  uint32_t warnings = 0;
};

// The formula of the analysis whose weights are those of `structure`'s oxide rows (1: FeO is
// all iron and Fe3+ is estimated; 2: FeO and Fe2O3 as analysed). Reads nothing program-wide.
void CalculateIma2012Formula(const OxideWeights& weights, int structure, const ExtraOxides& extra,
                             WAnions wAnions, Ima2012Formula& formula);
