#include "formula/site_allocation.h"

#include "formula/store32.h"

void AllocateSites(const SiteInputs& in, int structure, FormulaColumn& column) {
  const bool ferricAnalysed = structure == 2;
  FormulaColumn& f = column;
  float r;  // room left in the site being filled

  // T: Si, then Al, Fe3+ and Ti up to 8. The running fill t is a stored value, so its
  // rounding decides whether the site counts as full.
  f[kTSi] = in.si;
  if (double{in.si} < 8) {
    r = Difference32(8, in.si);
    f[kTAl] = in.al >= r ? r : in.al;
  } else {
    f[kTAl] = 0;
  }
  const float alLeft = Difference32(in.al, f[kTAl]);

  float t = Sum32(f[kTSi], f[kTAl]);
  if (double{t} < 8) {
    r = Difference32(8, t);
    if (ferricAnalysed) {
      f[kTFe3] = r <= in.ferric ? r : in.ferric;
    } else if (r <= in.ferric && r <= in.fe) {
      f[kTFe3] = r;
    } else if (in.fe >= in.ferric && r >= in.ferric) {
      f[kTFe3] = in.ferric;
    } else {
      f[kTFe3] = in.fe;
    }
  } else {
    f[kTFe3] = 0;
  }
  const float ferricLeft = Difference32(in.ferric, f[kTFe3]);
  // Analysed ferric iron comes from Fe2O3 and leaves the ferrous iron untouched.
  float feLeft = ferricAnalysed ? in.fe : Difference32(in.fe, f[kTFe3]);

  t = Store32(double{f[kTSi]} + f[kTAl] + f[kTFe3]);
  if (double{t} < 8) {
    r = Difference32(8, t);
    f[kTTi] = r > in.ti ? in.ti : r;
  } else {
    f[kTTi] = 0;
  }
  const float tiLeft = Difference32(in.ti, f[kTTi]);

  // C: all remaining Al, Cr, Fe3+ and Ti without limit, then Mg, Fe2+, Mn and Ca up to 5.
  f[kCAl] = alLeft;
  f[kCCr] = in.cr;
  if (ferricAnalysed) {
    f[kCFe3] = ferricLeft;
  } else {
    // An estimate larger than the iron present yields no more Fe3+ than there is iron; the
    // rest of it is dropped.
    f[kCFe3] = feLeft >= ferricLeft ? ferricLeft : feLeft;
    feLeft = Difference32(feLeft, f[kCFe3]);
  }
  f[kCTi] = tiLeft;

  r = Store32(5 - (double{f[kCCr]} + f[kCAl] + f[kCFe3] + f[kCTi]));
  if (double{r} > 0) {
    f[kCMg] = r >= in.mg ? in.mg : r;
  } else {
    f[kCMg] = 0;
  }
  const float mgLeft = Difference32(in.mg, f[kCMg]);
  r = Difference32(r, f[kCMg]);

  if (feLeft > r) {
    f[kCFe2] = double{r} > 0 ? r : 0.0f;
  } else {
    f[kCFe2] = double{feLeft} > 0 ? feLeft : 0.0f;
  }
  feLeft = Difference32(feLeft, f[kCFe2]);
  r = Difference32(r, f[kCFe2]);

  if (double{r} > 0) {
    f[kCMn] = in.mn < r ? in.mn : r;
  } else {
    f[kCMn] = 0;
  }
  const float mnLeft = Difference32(in.mn, f[kCMn]);
  r = Difference32(r, f[kCMn]);

  if (double{r} > 0) {
    f[kCCa] = in.ca < r ? in.ca : r;
  } else {
    f[kCCa] = 0;
  }
  float caLeft = Difference32(in.ca, f[kCCa]);

  // B: all remaining Mg, Fe2+ and Mn without limit, then Ca and Na up to 2.
  f[kBMg] = mgLeft;
  f[kBFe2] = feLeft;
  f[kBMn] = mnLeft;

  r = Store32(2 - (double{f[kBFe2]} + f[kBMg] + f[kBMn]));
  if (double{r} > 0) {
    f[kBCa] = caLeft < r ? caLeft : r;
  } else {
    f[kBCa] = 0;
  }
  caLeft = Difference32(caLeft, f[kBCa]);
  r = Difference32(r, f[kBCa]);

  if (double{r} > 0) {
    f[kBNa] = in.na < r ? in.na : r;
  } else {
    f[kBNa] = 0;
  }
  const float naLeft = Difference32(in.na, f[kBNa]);

  // A: whatever Ca and Na are left, and all K.
  f[kACa] = caLeft;
  f[kANa] = naLeft;
  f[kAK] = in.k;

  f[kCCl] = in.cl;
  f[kCF] = in.f;
}
