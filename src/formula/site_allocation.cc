// SPDX-License-Identifier: MIT
#include "formula/site_allocation.h"

#include "formula/method_lanes.h"

namespace {

// x up to the room left in a site: none when there is no room.
template <class T>
T UpTo(T x, T room) {
  return Select(room > 0.0f, Select(x < room, x, room), T{});
}

// The allocation of one method (T = float) or of four lanes at once (T = Float4) into rows of
// T. Every step is a select, so the lanes take their own ways. The comparisons with 0, 2, 5
// and 8 are worked in float: each constant is a float, and comparing two floats in double
// gives the same answer as in float.
// Every result is rounded as it is stored, a NaN made the one Store32 gives. With inputs within
// kLaneBound (kTame) the NaN select is left out, as it changes no bit: every value is a sum of
// fewer than 64 inputs and constants, so none exceeds 2^6 x kLaneBound or is infinite, and
// without an infinity or a NaN to start from no step makes a NaN.
template <class T, bool kTame = false>
void Allocate(const SiteInputsOf<T>& in, bool ferricAnalysed, std::array<T, kSiteCount + 1>& f) {
  const auto stored = [](T x) {
    if constexpr (kTame) {
      return x;
    } else {
      return Canonical32(x);
    }
  };
  const auto sum = [&](T a, T b) { return stored(a + b); };
  const auto difference = [&](T a, T b) { return stored(a - b); };
  const auto store = [&](auto wide) { return stored(Narrow(wide)); };
  const T zero{}, eight = Splat<T>(8);
  T r;  // room left in the site being filled

  // T: Si, then Al, Fe3+ and Ti up to 8. The running fill t is a stored value, so its
  // rounding decides whether the site counts as full.
  f[kTSi] = in.si;
  r = difference(eight, in.si);
  f[kTAl] = Select(in.si < eight, Select(in.al >= r, r, in.al), zero);
  const T alLeft = difference(in.al, f[kTAl]);

  T t = sum(f[kTSi], f[kTAl]);
  r = difference(eight, t);
  T ferric;
  if (ferricAnalysed) {
    ferric = Select(r <= in.ferric, r, in.ferric);
  } else {
    ferric = Select((r <= in.ferric) & (r <= in.fe), r,
                    Select((in.fe >= in.ferric) & (r >= in.ferric), in.ferric, in.fe));
  }
  f[kTFe3] = Select(t < eight, ferric, zero);
  const T ferricLeft = difference(in.ferric, f[kTFe3]);
  // Analysed ferric iron comes from Fe2O3 and leaves the ferrous iron untouched.
  T feLeft = ferricAnalysed ? in.fe : difference(in.fe, f[kTFe3]);

  t = store(Widen(f[kTSi]) + Widen(f[kTAl]) + Widen(f[kTFe3]));
  r = difference(eight, t);
  f[kTTi] = Select(t < eight, Select(r > in.ti, in.ti, r), zero);
  const T tiLeft = difference(in.ti, f[kTTi]);

  // C: all remaining Al, Cr, Fe3+ and Ti without limit, then Mg, Fe2+, Mn and Ca up to 5.
  f[kCAl] = alLeft;
  f[kCCr] = in.cr;
  if (ferricAnalysed) {
    f[kCFe3] = ferricLeft;
  } else {
    // An estimate larger than the iron present yields no more Fe3+ than there is iron; the
    // rest of it is dropped.
    f[kCFe3] = Select(feLeft >= ferricLeft, ferricLeft, feLeft);
    feLeft = difference(feLeft, f[kCFe3]);
  }
  f[kCTi] = tiLeft;

  r = store(5 - (Widen(f[kCCr]) + Widen(f[kCAl]) + Widen(f[kCFe3]) + Widen(f[kCTi])));
  f[kCMg] = Select(r > 0.0f, Select(r >= in.mg, in.mg, r), zero);
  const T mgLeft = difference(in.mg, f[kCMg]);
  r = difference(r, f[kCMg]);

  f[kCFe2] = Select(feLeft > r, Select(r > 0.0f, r, zero), Select(feLeft > 0.0f, feLeft, zero));
  feLeft = difference(feLeft, f[kCFe2]);
  r = difference(r, f[kCFe2]);

  f[kCMn] = UpTo(in.mn, r);
  const T mnLeft = difference(in.mn, f[kCMn]);
  r = difference(r, f[kCMn]);

  f[kCCa] = UpTo(in.ca, r);
  T caLeft = difference(in.ca, f[kCCa]);

  // B: all remaining Mg, Fe2+ and Mn without limit, then Ca and Na up to 2.
  f[kBMg] = mgLeft;
  f[kBFe2] = feLeft;
  f[kBMn] = mnLeft;

  r = store(2 - (Widen(f[kBFe2]) + Widen(f[kBMg]) + Widen(f[kBMn])));
  f[kBCa] = UpTo(caLeft, r);
  caLeft = difference(caLeft, f[kBCa]);
  r = difference(r, f[kBCa]);

  f[kBNa] = UpTo(in.na, r);
  const T naLeft = difference(in.na, f[kBNa]);

  // A: whatever Ca and Na are left, and all K.
  f[kACa] = caLeft;
  f[kANa] = naLeft;
  f[kAK] = in.k;

  f[kCCl] = in.cl;
  f[kCF] = in.f;
}

// Lane m - 1 into column m. The rows come in runs of four, each turned into four columns of
// rows with one 4 x 4 transposition; the remaining six rows are stored lane by lane.
template <bool kTame>
void AllocateLanes(const SiteInputsOf<Float4>& in, bool ferricAnalysed,
                   StructuralFormula& formula) {
  std::array<Float4, kSiteCount + 1> rows;
  Allocate<Float4, kTame>(in, ferricAnalysed, rows);
  for (int k : {kTSi, kCAl, kCMg, kBMg}) {
    Float4 a = rows[k], b = rows[k + 1], c = rows[k + 2], d = rows[k + 3];
    Transpose4(a, b, c, d);
    Store4(&formula.columns[1][k], a);
    Store4(&formula.columns[2][k], b);
    Store4(&formula.columns[3][k], c);
    Store4(&formula.columns[4][k], d);
  }
  for (int k : {kBNa, kACa, kANa, kAK, kCCl, kCF}) {
    for (int m = 1; m <= 4; ++m) formula.columns[m][k] = rows[k][m - 1];
  }
}

}  // namespace

void AllocateSites(const SiteInputs& in, int structure, FormulaColumn& column) {
  Allocate(in, structure == 2, column);
}

void AllocateSites(const SiteInputsOf<Float4>& in, int structure, StructuralFormula& formula,
                   bool withinBound) {
  if (!withinBound) {
    const Float4* inputs[] = {&in.si, &in.ti, &in.al, &in.cr, &in.fe, &in.ferric, &in.mn,
                              &in.mg, &in.ca, &in.na, &in.k,  &in.cl, &in.f};
    Mask4 within = ~Mask4{};
    for (const Float4* x : inputs) within &= WithinBound(*x, kLaneBound);
    withinBound = AllLanes(within);
  }
  if (withinBound) {
    AllocateLanes<true>(in, structure == 2, formula);
  } else {
    AllocateLanes<false>(in, structure == 2, formula);
  }
}
