// SPDX-License-Identifier: MIT
#include "ima2012/ima2012_formula.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/oxide_tables.h"

namespace {

// Molar masses in g/mol from the standard atomic weights (doc/nomenclature-2012.md).
constexpr double kO = 15.999;
constexpr double kSiO2 = 28.085 + 2 * kO, kTiO2 = 47.867 + 2 * kO, kAl2O3 = 2 * 26.982 + 3 * kO,
                 kCr2O3 = 2 * 51.996 + 3 * kO, kFeO = 55.845 + kO, kFe2O3 = 2 * 55.845 + 3 * kO,
                 kMnO = 54.938 + kO, kMgO = 24.305 + kO, kCaO = 40.078 + kO,
                 kNa2O = 2 * 22.990 + kO, kK2O = 2 * 39.098 + kO, kLi2O = 2 * 6.94 + kO,
                 kH2O = 2 * 1.008 + kO, kF = 18.998, kCl = 35.45;

// Moles of each cation and anion in 100 g of the analysis; fe2 is all iron for Structure A.
struct Moles {
  double si = 0, ti = 0, al = 0, cr = 0, fe2 = 0, fe3 = 0, mn = 0, mg = 0, ca = 0, na = 0, k = 0,
         li = 0, h = 0, f = 0, cl = 0;

  double Cations() const { return si + ti + al + cr + fe2 + fe3 + mn + mg + ca + na + k + li; }
  // Cation charge with iron as the analysis states it (Structure A: all Fe2+).
  double Charge() const {
    return 4 * (si + ti) + 3 * (al + cr + fe3) + 2 * (fe2 + mn + mg + ca) + na + k + li;
  }
};

// Moles per gram of oxide of each cation (or halogen atom): the divisions done once.
constexpr double kPerSiO2 = 1 / kSiO2, kPerTiO2 = 1 / kTiO2, kPerAl2O3 = 2 / kAl2O3,
                 kPerCr2O3 = 2 / kCr2O3, kPerFeO = 1 / kFeO, kPerFe2O3 = 2 / kFe2O3,
                 kPerMnO = 1 / kMnO, kPerMgO = 1 / kMgO, kPerCaO = 1 / kCaO, kPerNa2O = 2 / kNa2O,
                 kPerK2O = 2 / kK2O, kPerLi2O = 2 / kLi2O, kPerH2O = 2 / kH2O, kPerF = 1 / kF,
                 kPerCl = 1 / kCl;

Moles MolesOf(const OxideWeights& weights, int structure, const ExtraOxides& extra) {
  const OxideRows& rows = OxideNumbersOf(structure).rows;
  auto w = [&](int row) { return row > 0 && row <= weights.count ? double{weights.w[row]} : 0.0; };
  Moles n;
  n.si = w(rows.si) * kPerSiO2;
  n.ti = w(rows.ti) * kPerTiO2;
  n.al = w(rows.al) * kPerAl2O3;
  n.cr = w(rows.cr) * kPerCr2O3;
  n.fe2 = w(rows.fe) * kPerFeO;
  n.fe3 = structure == 2 ? w(rows.fe3) * kPerFe2O3 : 0.0;
  n.mn = w(rows.mn) * kPerMnO;
  n.mg = w(rows.mg) * kPerMgO;
  n.ca = w(rows.ca) * kPerCaO;
  n.na = w(rows.na) * kPerNa2O;
  n.k = w(rows.k) * kPerK2O;
  n.f = w(rows.f) * kPerF;
  n.cl = w(rows.cl) * kPerCl;
  if (extra.hasLi2O) n.li = double{extra.li2O} * kPerLi2O;
  if (extra.hasH2O) n.h = double{extra.h2O} * kPerH2O;
  return n;
}

// The W anions of the formula unit that multiplies every mole number by `scale`.
struct WGroup {
  double oh = 0, f = 0, cl = 0, o = 0;
  uint32_t warnings = 0;
};

WGroup WAt(const Moles& n, double scale, bool h2oAnalysed, WAnions wAnions) {
  WGroup w;
  w.f = scale * n.f;
  w.cl = scale * n.cl;
  const double room = 2 - w.f - w.cl;  // the W sites F and Cl leave
  if (room < 0) w.warnings |= kHalogensOver2;
  const double free = std::max(room, 0.0);
  double oh = free;
  if (h2oAnalysed)
    oh = scale * n.h;
  else if (wAnions == WAnions::kOxo)
    oh = free - 2 * scale * n.ti;
  if (oh < 0) w.warnings |= kOhClamped;
  if (oh > free && h2oAnalysed) w.warnings |= kOhClamped;
  w.oh = std::clamp(oh, 0.0, free);
  w.o = free - w.oh;
  return w;
}

// The scale at which the cations, with iron of total charge `charge`, balance the anions
// O22 W2: charge x scale = 46 + O2- at W. O2- at W is a continuous, piecewise linear function
// of the scale that falls or grows more slowly than the cation charge, so one scale fits;
// each piece is solved and the one that holds is kept.
double BalancingScale(const Moles& n, double charge, bool h2oAnalysed, WAnions wAnions) {
  if (!(charge > 0)) return 0;
  const double x = n.f + n.cl;
  const double plain = 46 / charge;  // O2- at W is 0
  if (!h2oAnalysed && wAnions == WAnions::kHydroxyl) return plain;
  // O = 2 - scale (F + Cl + H) with H2O, else O = 2 Ti scale until F, Cl and O fill W.
  if (h2oAnalysed) {
    const double s = 48 / (charge + x + n.h);
    return 2 - s * (x + n.h) > 0 ? s : plain;
  }
  const double growing = charge > 2 * n.ti ? 46 / (charge - 2 * n.ti) : plain;
  if (2 * n.ti * growing <= std::max(2 - growing * x, 0.0)) return growing;
  const double s = 48 / (charge + x);  // W full: O = 2 - F - Cl
  return 2 - s * x > 0 ? s : plain;
}

// Fe3+ apfu at `scale` of a Structure A analysis: the charge the cations lack, within 0 and
// all the iron.
double Fe3At(const Moles& n, double scale, const WGroup& w) {
  const double deficit = 46 + w.o - scale * n.Charge();
  return std::clamp(deficit, 0.0, scale * n.fe2);
}

void Allocate(const Moles& n, double scale, double fe3, Ima2012Sites& s) {
  double al = scale * n.al, ti = scale * n.ti;
  double fe2 = scale * (n.fe2 + n.fe3) - fe3, mn = scale * n.mn, mg = scale * n.mg;
  double ca = scale * n.ca, na = scale * n.na, li = scale * n.li;
  // Each site is filled from its room, which every cation taken lessens.
  double room = 0;
  auto take = [&room](double& from) {
    const double amount = std::clamp(room, 0.0, from);
    from -= amount;
    room -= amount;
    return amount;
  };
  s.tSi = scale * n.si;
  room = 8 - s.tSi;
  s.tAl = take(al);
  s.tTi = take(ti);
  // Cations of charge 3 and 4 have no other site than C.
  s.cAl = al;
  s.cTi = ti;
  s.cCr = scale * n.cr;
  s.cFe3 = fe3;
  room = 5 - (s.cAl + s.cTi + s.cCr + s.cFe3);
  s.cMg = take(mg);
  s.cFe2 = take(fe2);
  s.cMn = take(mn);
  s.cLi = take(li);
  room = 2;
  s.bMn = take(mn);
  s.bFe2 = take(fe2);
  s.bMg = take(mg);
  s.bLi = take(li);
  s.bCa = take(ca);
  s.bNa = take(na);
  s.aNa = na;
  s.aK = scale * n.k;
  s.aCa = ca;
  s.aLi = li;
  // M2+ cations beyond C and B have no site in the formula; they stay in B, where the sum
  // then shows it.
  s.bMn += mn;
  s.bFe2 += fe2;
  s.bMg += mg;
}

}  // namespace

void CalculateIma2012Formula(const OxideWeights& weights, int structure, const ExtraOxides& extra,
                             WAnions wAnions, Ima2012Formula& formula) {
  // Every field is written below, so the record is cleared only when there is no formula.
  const Moles n = MolesOf(weights, structure, extra);
  const bool h2o = extra.hasH2O;
  const double charge = n.Charge();
  if (!(n.Cations() > 0) || !std::isfinite(charge)) {
    formula = Ima2012Formula{};
    formula.warnings = kNoCations;
    return;
  }
  formula.warnings = 0;
  if (structure == 2 || n.fe2 == 0) {
    const double scale = BalancingScale(n, charge, h2o, wAnions);
    const WGroup w = WAt(n, scale, h2o, wAnions);
    formula.fe3Min = formula.fe3Max = formula.fe3Used = scale * n.fe3;
    Allocate(n, scale, formula.fe3Used, formula.sites);
    formula.sites.wOH = w.oh, formula.sites.wF = w.f, formula.sites.wCl = w.cl;
    formula.sites.wO = w.o;
    formula.warnings = w.warnings;
    return;
  }
  // Scales of every iron ferrous and every iron ferric, then the cation-sum limits: sums that
  // may not be exceeded bound the ferric iron from below, sums that must be reached from above.
  const double allFerrous = BalancingScale(n, charge, h2o, wAnions);
  const double allFerric = BalancingScale(n, charge + n.fe2, h2o, wAnions);
  const double sum16 = n.Cations(), sum15eK = sum16 - n.k, sum15eNK = sum15eK - n.na,
               sum13eCNK = sum15eNK - n.ca;
  const double inf = std::numeric_limits<double>::infinity();
  auto limit = [&](double target, double sum) { return sum > 0 ? target / sum : inf; };
  const double low = std::min({allFerrous, limit(8, n.si), limit(16, sum16), limit(15, sum15eNK)});
  const double high = std::max({allFerric, limit(13, sum13eCNK), limit(15, sum15eK)});
  double lowScale = low, highScale = high;
  if (high > low) {
    formula.warnings |= kFe3NotEstimated;
    lowScale = highScale = allFerrous;
  }
  const WGroup wLow = WAt(n, lowScale, h2o, wAnions), wHigh = WAt(n, highScale, h2o, wAnions);
  formula.fe3Min = formula.warnings & kFe3NotEstimated ? 0 : Fe3At(n, lowScale, wLow);
  formula.fe3Max = formula.warnings & kFe3NotEstimated ? 0 : Fe3At(n, highScale, wHigh);
  // The formula used is the mean of the two bounding formulae.
  formula.fe3Used = (formula.fe3Min + formula.fe3Max) / 2;
  Allocate(n, (lowScale + highScale) / 2, formula.fe3Used, formula.sites);
  formula.sites.wOH = (wLow.oh + wHigh.oh) / 2;
  formula.sites.wF = (wLow.f + wHigh.f) / 2;
  formula.sites.wCl = (wLow.cl + wHigh.cl) / 2;
  formula.sites.wO = (wLow.o + wHigh.o) / 2;
  formula.warnings |= wLow.warnings | wHigh.warnings;
}
