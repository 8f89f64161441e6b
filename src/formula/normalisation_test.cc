// SPDX-License-Identifier: MIT
#include "formula/normalisation.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "classify/calculation_state.h"
#include "formula/store32.h"

namespace {

// The value texts of one sample of `structure`, "Total" included, loaded as sample 1.
const SampleRecord& SetSample(int structure, const std::vector<std::string>& texts) {
  LoadStructureTables(structure);
  sampleFile.structure = structure;
  SampleRecord& record = sampleFile.records[1];
  for (std::size_t i = 0; i < texts.size(); ++i) record.values[i + 1] = texts[i];
  return record;
}

std::string Decimals4(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", value);
  return text;
}

// The analyses used throughout: SiO2 45, TiO2 1.5, Al2O3 10, FeO 15 (A) or FeO 10 and Fe2O3
// 5.5 (B), MnO 0.2, MgO 12, CaO 11, Na2O 2, K2O 0.5.
const std::vector<std::string> kAnalysisA = {"45", "1.5", "10",  "0", "15", "0.2", "12",
                                             "11", "2",   "0.5", "0", "0",  "0"};
const std::vector<std::string> kAnalysisB = {"45", "1.5", "10", "0",   "10", "5.5", "0.2",
                                             "12", "11",  "2",  "0.5", "0",  "0",   "0"};

class NormalisationTest : public testing::Test {
 protected:
  void SetUp() override { ResetCalculationState(); }
};

TEST_F(NormalisationTest, OxideTotalAddsInDoubleAndRoundsOnce) {
  // Real analyses whose running 32-bit sum ends one step away from the double sum.
  struct Case {
    std::vector<std::string> texts;
    float total;
  };
  const Case cases[] = {
      {{"53.84", "0.01", "1.61", "*", "25.63", "0.19", "17.44", "0.41", "0.15", "*", "*", "*",
        "99.28"},
       99.28f},
      {{"38.17", "4.86", "11.98", "*", "17.94", "0.34", "9.61", "11.31", "2.82", "0.98", "*", "*",
        "*"},
       98.01f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.texts[0]);
    const SampleRecord& sample = SetSample(1, c.texts);
    const OxideWeights weights = ReadWeights(sample, 12);
    float running = 0;
    for (int i = 1; i <= 12; ++i) running = Store32(double{running} + weights.w[i]);
    ASSERT_NE(running, c.total);  // the case tells the two rules apart
    EXPECT_EQ(OxideTotal(weights), c.total);
    EXPECT_EQ(OxideTotal(sample, 12), c.total);
  }
}

TEST_F(NormalisationTest, WorkedExamplesGiveTheirSumsDivisorsChargesAndEstimates) {
  struct Case {
    int structure;
    const std::vector<std::string>* texts;
    const char* cationSum;
    const char* divisor[5];  // methods 2..4 as printed; "" where not given
    const char* charge[5];
    const char* ferric[5];
  };
  const Case cases[] = {
      {1,
       &kAnalysisA,
       "15.5965",
       {"", "1.0000", "", "1.0334", ""},
       {"", "46.0026", "", "44.5141", ""},
       {"", "0.0000", "0.0000", "1.4859", "0.5943"}},
      {2,
       &kAnalysisB,
       "15.3887",
       {"", "1.0000", "0.9817", "1.0197", "0.9996"},
       {"", "", "", "", ""},
       {"", "", "", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.structure);
    const SampleRecord& sample = SetSample(c.structure, *c.texts);
    const CationBasis basis = ComputeCationBasis(ReadWeights(sample, OxideCount()), c.structure);
    EXPECT_EQ(Decimals4(basis.cationSum), c.cationSum);
    for (int m = 1; m <= 4; ++m) {
      SCOPED_TRACE(m);
      const Normalisation n = Normalise(basis, m);
      if (*c.divisor[m]) {
        EXPECT_EQ(Decimals4(basis.divisor[m]), c.divisor[m]);
      }
      if (*c.charge[m]) {
        EXPECT_EQ(Decimals4(n.charge), c.charge[m]);
      }
      if (*c.ferric[m]) {
        EXPECT_EQ(Decimals4(n.ferric), c.ferric[m]);
      }
    }
  }
}

TEST_F(NormalisationTest, HalogensAreCorrectedAndScaledButAddNoCharge) {
  std::vector<std::string> texts = kAnalysisA;
  texts[10] = "0.1";  // Cl
  texts[11] = "0.5";  // F
  const OxideWeights weights = ReadWeights(SetSample(1, texts), 12);
  EXPECT_EQ(Decimals4(OxideTotal(weights)), "97.8000");
  const float correction = HalogenCorrection(weights, oxideRows);
  EXPECT_EQ(Decimals4(correction), "0.2331");
  EXPECT_EQ(Decimals4(Store32(double{OxideTotal(weights)} - correction)), "97.5669");

  // Halogens count neither as oxygen nor as cations: the cations stay those without them.
  const CationBasis basis = ComputeCationBasis(weights, 1);
  const CationBasis plain = ComputeCationBasis(ReadWeights(SetSample(1, kAnalysisA), 12), 1);
  EXPECT_EQ(basis.cationSum, plain.cationSum);
  EXPECT_EQ(Normalise(basis, 3).charge, Normalise(plain, 3).charge);
  struct Case {
    int method;
    const char* cl;
    const char* f;
  };
  const Case cases[] = {{1, "0.0252", "0.2353"}, {2, "0.0253", "0.2365"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    const Normalisation n = Normalise(basis, c.method);
    EXPECT_EQ(Decimals4(n.q[oxideRows.cl]), c.cl);
    EXPECT_EQ(Decimals4(n.q[oxideRows.f]), c.f);
  }
}

TEST_F(NormalisationTest, NotAnalysedAndTotalTakeNoPart) {
  // Cr2O3 not analysed, an entered total that disagrees with the sum.
  const std::vector<std::string> starred = {"45", "1.5", "10",  "*", "15", "0.2", "12",
                                            "11", "2",   "0.5", "0", "0",  "500"};
  const CationBasis a = ComputeCationBasis(ReadWeights(SetSample(1, kAnalysisA), 12), 1);
  const CationBasis b = ComputeCationBasis(ReadWeights(SetSample(1, starred), 12), 1);
  EXPECT_EQ(a.c, b.c);
  EXPECT_EQ(a.divisor, b.divisor);
}

TEST_F(NormalisationTest, SampleWithoutOxygenGivesZerosAndFullEstimate) {
  const CationBasis basis =
      ComputeCationBasis(ReadWeights(SetSample(1, std::vector<std::string>(13, "*")), 12), 1);
  EXPECT_EQ(basis.factor, 0);
  for (int m = 1; m <= 4; ++m) {
    SCOPED_TRACE(m);
    const Normalisation n = Normalise(basis, m);
    for (int i = 1; i <= 12; ++i) EXPECT_EQ(n.q[i], 0);
    EXPECT_EQ(n.ferric, 46);
  }
}

TEST_F(NormalisationTest, BasisComputedIntoAUsedOneIsTheFreshBasis) {
  // Every field is written in place: nothing of the earlier sample, structure or count stays.
  const std::vector<std::string> fewer(13, "*");
  const OxideWeights b = ReadWeights(SetSample(2, kAnalysisB), 13);
  const OxideWeights a = ReadWeights(SetSample(1, kAnalysisA), 12);
  const OxideWeights none = ReadWeights(SetSample(1, fewer), 4);
  struct Case {
    const OxideWeights* before;
    int beforeStructure;
    const OxideWeights* weights;
    int structure;
  };
  const Case cases[] = {{&b, 2, &a, 1}, {&a, 1, &b, 2}, {&b, 2, &none, 1}};
  for (const Case& c : cases) {
    CationBasis basis;
    ComputeCationBasis(*c.before, c.beforeStructure, basis);
    ComputeCationBasis(*c.weights, c.structure, basis);
    const CationBasis fresh = ComputeCationBasis(*c.weights, c.structure);
    EXPECT_EQ(basis.structure, fresh.structure);
    EXPECT_EQ(basis.count, fresh.count);
    EXPECT_EQ(basis.c, fresh.c);
    EXPECT_EQ(basis.oxygenSum, fresh.oxygenSum);
    EXPECT_EQ(basis.factor, fresh.factor);
    EXPECT_EQ(basis.cationSum, fresh.cationSum);
    EXPECT_EQ(basis.divisor, fresh.divisor);
  }
}

TEST_F(NormalisationTest, AnalysedFerricIronKeepsItsShareInEveryMethod) {
  const CationBasis basis = ComputeCationBasis(ReadWeights(SetSample(2, kAnalysisB), 13), 2);
  const double ratio = double{basis.c[oxideRows.fe3]} / basis.c[oxideRows.fe];
  for (int m = 2; m <= 4; ++m) {
    SCOPED_TRACE(m);
    const Normalisation n = Normalise(basis, m);
    EXPECT_NE(n.q[oxideRows.fe], basis.c[oxideRows.fe]);
    EXPECT_NEAR(double{n.q[oxideRows.fe3]} / n.q[oxideRows.fe], ratio, 1e-6);
  }
}

}  // namespace
