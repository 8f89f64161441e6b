// SPDX-License-Identifier: MIT
// The four methods worked as lanes of one vector against four single runs: every bit of every
// row, over plain numbers that meet the site limits exactly, over absurd ones (NaN of both
// signs and signalling, infinities, subnormals, any bit pattern, divisors of 0 and 1) and
// over magnitudes at the bounds of the lanes' quick way.
// KALDORIX_LANE_CASES sets the number of cases of each test (the long run: 10,000,000).

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cfloat>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

#include "formula/calculate_formula.h"
#include "formula/method_lanes.h"
#include "formula/site_allocation.h"

namespace {

int Cases() {
  const char* text = std::getenv("KALDORIX_LANE_CASES");
  return text != nullptr ? std::atoi(text) : 20000;
}

uint32_t Bits(float x) { return std::bit_cast<uint32_t>(x); }

// Plain numbers on a grid of quarters, so that sums meet 2, 5 and 8 and comparisons tie; or
// decimals, which round.
float PlainFloat(std::mt19937& random) {
  const uint32_t r = static_cast<uint32_t>(random());
  if (r % 2 == 0) return static_cast<float>(static_cast<int>(r / 2 % 49) - 8) / 4;
  return static_cast<float>(r / 2 % 100000) / 10000.0f - 1.0f;
}

float AbsurdFloat(std::mt19937& random) {
  static const float kSpecial[] = {
      0.0f,
      -0.0f,
      std::numeric_limits<float>::infinity(),
      -std::numeric_limits<float>::infinity(),
      std::numeric_limits<float>::quiet_NaN(),
      std::bit_cast<float>(0xFFC00000u),  // the NaN an invalid operation makes
      std::bit_cast<float>(0x7F800001u),  // signalling
      std::bit_cast<float>(0xFFA00001u),
      FLT_MAX,
      -FLT_MAX,
      FLT_MIN,
      std::numeric_limits<float>::denorm_min(),
      -std::numeric_limits<float>::denorm_min(),
      3e38f,
      -1e38f,
      1e-40f,
  };
  static const float kNear[] = {0, 1, 2, 5, 8, 13, 15, 46};
  const uint32_t r = static_cast<uint32_t>(random());
  switch (r % 6) {
    case 0:
      return std::bit_cast<float>(static_cast<uint32_t>(random()));
    case 1:
      return kSpecial[r / 6 % std::size(kSpecial)];
    case 2: {
      // A few steps beside a limit or a divisor.
      const float x = kNear[r / 6 % std::size(kNear)];
      const int steps = static_cast<int>(r / 48 % 5) - 2;
      return std::bit_cast<float>(Bits(x) + static_cast<uint32_t>(steps));
    }
    default:
      return PlainFloat(random);
  }
}

// Plain numbers with now and then Store32's NaN or a magnitude beside a bound up to which the
// lanes leave out the rounding of NaN: 2^100 for the site inputs, 2^40 for the cations, 2^-40
// for the divisors; or one whose sums overflow. Either way the bits of the single runs.
float EdgeFloat(std::mt19937& random) {
  static const float kEdges[] = {0x1p100f,
                                 0x1p40f,
                                 0x1p-40f,
                                 0x1p127f,
                                 FLT_MAX,
                                 std::numeric_limits<float>::infinity(),
                                 std::numeric_limits<float>::denorm_min()};
  const uint32_t r = static_cast<uint32_t>(random());
  if (r % 4 != 0) return PlainFloat(random);
  if (r / 4 % 8 == 0) return std::numeric_limits<float>::quiet_NaN();
  const float edge = kEdges[r / 32 % std::size(kEdges)];
  const float x = std::bit_cast<float>(Bits(edge) + static_cast<uint32_t>(r / 256 % 3) - 1);
  return r / 512 % 2 == 0 ? x : -x;
}

// Case n is plain, absurd or at the edges throughout, so that each kind fills all lanes.
float CaseFloat(int n, std::mt19937& random) {
  switch (n % 3) {
    case 0:
      return PlainFloat(random);
    case 1:
      return AbsurdFloat(random);
    default:
      return EdgeFloat(random);
  }
}

// The 13 inputs, in order.
template <class T>
std::array<T SiteInputsOf<T>::*, 13> Fields() {
  using In = SiteInputsOf<T>;
  return {&In::si, &In::ti, &In::al, &In::cr, &In::fe, &In::ferric, &In::mn,
          &In::mg, &In::ca, &In::na, &In::k,  &In::cl, &In::f};
}

constexpr uint32_t kUntouched = 0x7FBADBAD;  // a NaN no calculation makes

// Every row of every column, row 0 and the rows left untouched included, with the same bits.
testing::AssertionResult SameBits(const StructuralFormula& lanes, const StructuralFormula& single) {
  for (int m = 0; m <= kMethodCount; ++m) {
    for (int k = 0; k <= kSiteCount; ++k) {
      if (Bits(lanes(k, m)) != Bits(single(k, m))) {
        return testing::AssertionFailure() << "method " << m << " row " << k << ": " << lanes(k, m)
                                           << " instead of " << single(k, m);
      }
    }
  }
  return testing::AssertionSuccess();
}

TEST(MethodLanes, FourLanesAllocateAsFourSingleRuns) {
  std::mt19937 random(20261224);
  const int cases = Cases();
  for (int n = 0; n < cases; ++n) {
    const int structure = 1 + n / 3 % 2;
    SiteInputsOf<Float4> lanes;
    SiteInputs single[4];
    for (int i = 0; i < 13; ++i) {
      for (int m = 0; m < 4; ++m) {
        const float x = CaseFloat(n, random);
        single[m].*Fields<float>()[i] = x;
        (lanes.*Fields<Float4>()[i])[m] = x;
      }
    }
    StructuralFormula formula;
    for (FormulaColumn& column : formula.columns) column.fill(std::bit_cast<float>(kUntouched));
    StructuralFormula expected = formula;
    AllocateSites(lanes, structure, formula);
    for (int m = 1; m <= 4; ++m) AllocateSites(single[m - 1], structure, expected.columns[m]);
    ASSERT_TRUE(SameBits(formula, expected)) << "case " << n << " structure " << structure;
  }
}

TEST(MethodLanes, AllMethodsTogetherAsEachAlone) {
  std::mt19937 random(1978);
  const int cases = Cases();
  for (int n = 0; n < cases; ++n) {
    FormulaRecord record;
    record.structure = 1 + n / 3 % 2;
    CationBasis& basis = record.basis;
    basis.structure = record.structure;
    basis.count = OxideNumbersOf(record.structure).count;
    for (int i = 1; i <= basis.count; ++i) basis.c[i] = CaseFloat(n, random);
    for (int m = 1; m <= 4; ++m) {
      // Divisors of 0 and 1 often, as a sample without oxygen and the plain formula give.
      const uint32_t r = static_cast<uint32_t>(random());
      basis.divisor[m] = r % 4 == 0 ? static_cast<float>(r / 4 % 2) : CaseFloat(n, random);
    }
    for (FormulaColumn& column : record.formula.columns) {
      column.fill(std::bit_cast<float>(kUntouched));
    }
    FormulaRecord expected = record;
    // What the quick way of the lanes is promised.
    bool withinBound = false;
    const NormalisationOf<Float4> lanes = NormaliseMethods(record.basis, withinBound);
    if (withinBound) {
      for (int i = 1; i <= basis.count; ++i) {
        ASSERT_TRUE(AllLanes(WithinBound(lanes.q[i], 0x1p87f))) << "case " << n << " row " << i;
      }
      ASSERT_TRUE(AllLanes(WithinBound(lanes.charge, 0x1p87f))) << "case " << n;
      ASSERT_TRUE(AllLanes(WithinBound(lanes.ferric, 0x1p87f))) << "case " << n;
    }
    CalculateAllMethods(record);
    for (int m = 1; m <= 4; ++m) AllocateMethod(expected, m);
    AverageMethods2And4(expected.formula);
    ASSERT_TRUE(SameBits(record.formula, expected.formula))
        << "case " << n << " structure " << record.structure;
  }
}

}  // namespace
