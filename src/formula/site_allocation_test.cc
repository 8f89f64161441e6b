// SPDX-License-Identifier: MIT
#include "formula/site_allocation.h"

#include <gtest/gtest.h>

#include "classify/calculation_state.h"
#include "formula/format_fixed.h"
#include "formula/formula_totals.h"
#include "formula/store32.h"

namespace {

class SiteAllocationTest : public testing::Test {
 protected:
  void SetUp() override { ResetCalculationState(); }

  // Allocates into method 1 and fills its totals.
  const FormulaColumn& Allocate(const SiteInputs& in, int structure) {
    AllocateSites(in, structure, structuralFormula.columns[1]);
    ComputeFormulaTotals();
    return structuralFormula.columns[1];
  }
};

TEST_F(SiteAllocationTest, SiliconOfEightOrMoreFillsTAlone) {
  for (float si : {8.0f, 8.3f}) {
    SCOPED_TRACE(si);
    const FormulaColumn& f =
        Allocate({.si = si, .ti = 0.2f, .al = 0.6f, .fe = 2, .ferric = 0.5f, .mg = 2}, 1);
    EXPECT_EQ(f[kTAl], 0);
    EXPECT_EQ(f[kTFe3], 0);
    EXPECT_EQ(f[kTTi], 0);
    EXPECT_EQ(f[kCAl], 0.6f);
    EXPECT_EQ(f[kCTi], 0.2f);
    EXPECT_EQ(f[kSumInT], si);
  }
}

TEST_F(SiteAllocationTest, ShortTetrahedralSiteStaysShort) {
  const FormulaColumn& f =
      Allocate({.si = 7, .ti = 0.1f, .al = 0.5f, .fe = 2, .ferric = 0.2f, .mg = 2}, 1);
  EXPECT_EQ(f[kTAl], 0.5f);
  EXPECT_EQ(f[kTFe3], 0.2f);
  EXPECT_EQ(f[kTTi], 0.1f);
  EXPECT_EQ(f[kCAl], 0);
  EXPECT_EQ(f[kCFe3], 0);
  EXPECT_EQ(f[kCTi], 0);
  EXPECT_LT(f[kSumInT], 8);
}

TEST_F(SiteAllocationTest, TitaniumFillsTOnlyUpToEight) {
  const FormulaColumn& f = Allocate({.si = 7.9f, .ti = 0.3f, .mg = 3}, 1);
  const float room = Store32(8 - double{7.9f});
  EXPECT_EQ(f[kTTi], room);
  EXPECT_EQ(f[kCTi], Store32(double{0.3f} - room));
  EXPECT_EQ(FormatFixed3(f[kTTi]), "0.100");
  EXPECT_EQ(FormatFixed3(f[kCTi]), "0.200");
  EXPECT_EQ(f[kSumInT], 8);
}

TEST_F(SiteAllocationTest, TetrahedralFerricIronIsTheSmallestOfRoomEstimateAndIron) {
  struct Case {
    const char* limit;
    float fe, ferric, tfe3;
  };
  // Si 7.5 leaves a room of 0.5.
  const Case cases[] = {
      {"room", 2, 1, 0.5f},
      {"estimate", 2, 0.3f, 0.3f},
      {"iron", 0.2f, 1, 0.2f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.limit);
    const FormulaColumn& f = Allocate({.si = 7.5f, .fe = c.fe, .ferric = c.ferric, .mg = 2}, 1);
    EXPECT_EQ(f[kTFe3], c.tfe3);
  }
}

TEST_F(SiteAllocationTest, TetrahedralFillIsRoundedBeforeItIsCompared) {
  // 7.5 + 0.49999997 is below 8 in double but rounds to 8 when stored: T counts as full, so
  // no ferric iron and no titanium enter it.
  const FormulaColumn& f =
      Allocate({.si = 7.5f, .ti = 0.2f, .al = 0.49999997f, .fe = 1, .ferric = 1, .mg = 2}, 1);
  ASSERT_LT(double{7.5f} + 0.49999997f, 8);
  EXPECT_EQ(f[kTAl], 0.49999997f);
  EXPECT_EQ(f[kTFe3], 0);
  EXPECT_EQ(f[kTTi], 0);
  EXPECT_EQ(f[kCFe3], 1);
  EXPECT_EQ(f[kCTi], 0.2f);
}

TEST_F(SiteAllocationTest, FullOctahedralSitePassesMgFeMnOnAndFullBPassesCaNaToA) {
  // T holds Si and 2 Al; the other 3 Al, Cr, Fe3+ and Ti fill C exactly; Mg, Fe2+ and Mn alone
  // overfill B.
  const FormulaColumn& f = Allocate({.si = 6,
                                     .ti = 1,
                                     .al = 5,
                                     .cr = 0.5f,
                                     .fe = 2,
                                     .ferric = 0.5f,
                                     .mn = 0.3f,
                                     .mg = 1,
                                     .ca = 1.2f,
                                     .na = 0.4f,
                                     .k = 0.1f},
                                    1);
  for (int row : {kCMg, kCFe2, kCMn, kCCa, kBCa, kBNa}) EXPECT_EQ(f[row], 0) << kSiteLabels[row];
  EXPECT_EQ(f[kBMg], 1);
  EXPECT_EQ(f[kBFe2], 1.5f);
  EXPECT_EQ(f[kBMn], 0.3f);
  EXPECT_EQ(f[kACa], 1.2f);
  EXPECT_EQ(f[kANa], 0.4f);
  EXPECT_EQ(f[kAK], 0.1f);
}

TEST_F(SiteAllocationTest, EstimateBeyondTheIronConvertsAllIron) {
  const FormulaColumn& f = Allocate({.si = 7.8f, .al = 0.1f, .fe = 0.6f, .ferric = 2, .mg = 3}, 1);
  EXPECT_EQ(double{f[kTFe3]} + f[kCFe3], 0.6f);
  EXPECT_EQ(f[kBFe2], 0);
  EXPECT_EQ(f[kCFe2], 0);
}

TEST_F(SiteAllocationTest, AnalysedFerricIronFillsCWithoutLimit) {
  // Structure B: the ferric iron is the analysed one; the ferrous iron stays whole.
  const FormulaColumn& f =
      Allocate({.si = 7.9f, .al = 0, .fe = 1.5f, .ferric = 6, .mg = 2, .ca = 2}, 2);
  const float room = Store32(8 - double{7.9f});
  EXPECT_EQ(f[kTFe3], room);
  EXPECT_EQ(f[kCFe3], Store32(6 - double{room}));
  EXPECT_GT(f[kSumInC], 5);
  EXPECT_EQ(f[kCMg], 0);
  EXPECT_EQ(f[kCFe2], 0);
  EXPECT_EQ(f[kBFe2], 1.5f);
  EXPECT_EQ(f[kBMg], 2);
}

}  // namespace
