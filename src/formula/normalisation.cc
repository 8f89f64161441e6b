// SPDX-License-Identifier: MIT
#include "formula/normalisation.h"

#include <cstring>

#include "formula/method_lanes.h"
#include "formula/row_lanes.h"
#include "formula/store32.h"
#include "model/sample_file.h"

OxideWeights ReadWeights(const SampleRecord& sample, int count) {
  OxideWeights weights;
  weights.count = count < 0 ? 0 : count > kMaxOxides ? kMaxOxides : count;
  for (int i = 1; i <= weights.count; ++i) weights.w[i] = ValueNumber(sample.values[i]);
  return weights;
}

float OxideTotal(const OxideWeights& weights) {
  // A running 32-bit sum would round after every term and differ in the last bit now and then.
  double sum = 0;
  for (int i = 1; i <= weights.count; ++i) sum += weights.w[i];
  return Store32(sum);
}

float OxideTotal(const SampleRecord& sample, int count) {
  return OxideTotal(ReadWeights(sample, count));
}

float HalogenCorrection(const OxideWeights& weights, const OxideRows& rows) {
  return Store32(16 * (double{weights.w[rows.f]} / 38 + double{weights.w[rows.cl]} / 70.914));
}

void ComputeCationBasis(const OxideWeights& weights, int structure, CationBasis& basis) {
  const OxideNumbers& oxides = OxideNumbersOf(structure);
  const OxideRows& rows = oxides.rows;
  const int n = weights.count;
  const RowMask& used = FirstRows(n);
  basis.structure = structure;
  basis.count = n;

  // The oxygen proportions, two rows at a time, as their 32-bit values and 0 outside rows
  // 1..n. Only the sum and the cation numbers read them, which are stored through Store32, so
  // a NaN among them may be any NaN. No row has oxygens x molecular weight 0 (the tables
  // assert it), so no proportion needs that rule's test.
  RowLanes p;
  for (int j = 0; j < kRowPairs; ++j) {
    const Double2 x =
        LoadPair(weights.w, j) / LoadPair(oxides.molecularWeight, j) * LoadPair(oxides.oxygens, j);
    p.pair[j] = Masked(used.Pair(j), Rounded32(x));
  }
  basis.oxygenSum = Store32(RowSum(p, n, rows.cl, rows.f));
  basis.factor = basis.oxygenSum != 0 ? Store32(23 / double{basis.oxygenSum}) : 0.0f;

  RowLanes c;
  for (int j = 0; j < kRowPairs; ++j) {
    const Double2 x = p.pair[j] * double{basis.factor} * LoadPair(oxides.cationsPerOxygen, j);
    c.pair[j] = StorePair32(Masked(used.Pair(j), x), basis.c, j);
  }
  basis.cationSum = Store32(RowSum(c, n, rows.cl, rows.f));

  const double s = basis.cationSum;
  const float k = basis.c[rows.k], na = basis.c[rows.na], ca = basis.c[rows.ca];
  basis.divisor[0] = 0;
  basis.divisor[1] = 1;
  basis.divisor[2] = Store32((s - k - na) / 15);
  basis.divisor[3] = Store32((s - k) / 15);
  basis.divisor[4] = Store32((s - k - na - ca) / 13);
}

CationBasis ComputeCationBasis(const OxideWeights& weights, int structure) {
  CationBasis basis;
  ComputeCationBasis(weights, structure, basis);
  return basis;
}

namespace {

// q = c / d, or c itself where d is 1 (the plain formula divides nothing), or 0 where d is 0.
// One method tests d once for all rows.
void Divide(const CationBasis& basis, float d, std::array<float, kMaxOxides + 1>& q) {
  q.fill(0);
  if (d == 1) {
    for (int i = 1; i <= basis.count; ++i) q[i] = basis.c[i];
  } else if (d != 0) {
    for (int i = 1; i <= basis.count; ++i) q[i] = Quotient32(basis.c[i], d);
  }
}

// The same for methods 1..4, lane by lane. Where every c is at most 2^40 in magnitude and every
// divisor 0 or at least 2^-40 (so none is NaN), c / d is a number of at most 2^80 in every lane
// whose d is not 0 (those lanes are masked to 0), and c / 1 is c: the selects of the divisor 1
// and of Quotient32's NaN then change no bit and are left out. Returns whether they were.
bool Divide(const CationBasis& basis, Float4 d, std::array<Float4, kMaxOxides + 1>& q) {
  const Mask4 one = d == 1.0f, none = d == 0.0f;
  Mask4 tame = none | (Magnitude(d) >= 0x1p-40f);
  // All of c[0..13] in four loads; rows beyond the count only make the test stricter.
  static_assert(kMaxOxides == 13);
  for (int i : {0, 4, 8, 10}) {
    Float4 c;
    std::memcpy(&c, &basis.c[static_cast<std::size_t>(i)], sizeof c);
    tame &= WithinBound(c, 0x1p40f);
  }
  // Every row is written: zeroing the whole array up front costs more than the rows it leaves.
  q[0] = Float4{};
  for (int i = basis.count + 1; i <= kMaxOxides; ++i) q[i] = Float4{};
  if (AllLanes(tame)) {
    for (int i = 1; i <= basis.count; ++i) q[i] = Select(none, Float4{}, basis.c[i] / d);
    return true;
  }
  for (int i = 1; i <= basis.count; ++i) {
    const Float4 c = Splat<Float4>(basis.c[i]);
    q[i] = Select(none, Float4{}, Select(one, c, Quotient32(c, d)));
  }
  return false;
}

// The charge and the ferric estimate of each lane from its cation numbers.
template <class T>
void AddCharge(const CationBasis& basis, NormalisationOf<T>& result) {
  if (basis.structure == 2) return;
  const OxideNumbers& oxides = OxideNumbersOf(basis.structure);
  auto charge = Widen(T{});
  for (int i = 1; i <= basis.count; ++i) charge = charge + oxides.charge[i] * Widen(result.q[i]);
  result.charge = Store32(charge);
  // 46 is a float, so comparing in float answers as comparing in double does.
  result.ferric = Select(result.charge <= 46.0f, Difference32(Splat<T>(46), result.charge), T{});
}

}  // namespace

Normalisation Normalise(const CationBasis& basis, int method) {
  Normalisation result;
  Divide(basis, basis.divisor[method], result.q);
  AddCharge(basis, result);
  return result;
}

NormalisationOf<Float4> NormaliseMethods(const CationBasis& basis, bool& withinBound) {
  const std::array<float, kMethodCount>& d = basis.divisor;
  NormalisationOf<Float4> result;
  // Quotients of at most 2^80 in at most 13 rows, valences of at most 4 (the OxideTables): the
  // charge stays within 2^86 and the estimate within 2^87.
  withinBound = Divide(basis, Float4{d[1], d[2], d[3], d[4]}, result.q);
  AddCharge(basis, result);
  return result;
}
