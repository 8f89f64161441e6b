// SPDX-License-Identifier: MIT
#include "formula/calculate_formula.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "classify/calculation_state.h"
#include "formula/format_fixed.h"
#include "formula/formula_totals.h"
#include "formula/store32.h"
#include "formula/structural_formula.h"

namespace {

class CalculateFormulaTest : public testing::Test {
 protected:
  void SetUp() override { ResetCalculationState(); }

  // Makes the texts sample 1 of a file of `structure` and runs methods 1 to 4 and the totals.
  void Calculate(int structure, const std::vector<std::string>& texts) {
    LoadStructureTables(structure);
    sampleFile.structure = structure;
    sampleFile.sampleCount = 1;
    for (std::size_t i = 0; i < texts.size(); ++i) sampleFile.records[1].values[i + 1] = texts[i];
    currentSample = 1;
    for (int m = 1; m <= 4; ++m) CalculateFormula(m);
    ComputeFormulaTotals();
  }
};

// A printed number with three decimals, or one of the texts of a non-finite value.
bool IsSoundText(const std::string& text) {
  if (text == "NaN" || text == "Inf" || text == "-Inf") return true;
  const std::size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
  const std::size_t point = text.find('.');
  if (point == std::string::npos || point == start || text.size() - point != 4) return false;
  for (std::size_t i = start; i < text.size(); ++i) {
    if (i != point && (text[i] < '0' || text[i] > '9')) return false;
  }
  return true;
}

const std::vector<std::string> kAnalysisA = {"45", "1.5", "10",  "0", "15", "0.2", "12",
                                             "11", "2",   "0.5", "0", "0",  "0"};
const std::vector<std::string> kAnalysisB = {"45", "1.5", "10", "0",   "10", "5.5", "0.2",
                                             "12", "11",  "2",  "0.5", "0",  "0",   "0"};

TEST_F(CalculateFormulaTest, WorkedExamplesGiveTheirSiteValuesAndTotals) {
  struct Site {
    int row;
    const char* value;
  };
  struct Case {
    const char* name;
    int structure;
    int method;
    std::vector<Site> sites;
  };
  const Case cases[] = {
      {"A, Fe2+",
       1,
       1,
       {{kTSi, "6.695"},
        {kTAl, "1.305"},
        {kTFe3, "0.000"},
        {kCAl, "0.450"},
        {kCFe3, "0.000"},
        {kCTi, "0.168"},
        {kCMg, "2.661"},
        {kCFe2, "1.721"},
        {kBFe2, "0.146"},
        {kBMn, "0.025"},
        {kBCa, "1.754"},
        {kBNa, "0.075"},
        {kANa, "0.502"},
        {kAK, "0.095"},
        {kSumInT, "8.000"},
        {kSumInC, "5.000"},
        {kSumInB, "2.000"},
        {kSumCats, "15.596"},
        {kSumOxy, "23.001"}}},
      {"A, 15-K",
       1,
       3,
       {{kCFe3, "1.486"},
        {kCFe2, "0.320"},
        {kCMn, "0.024"},
        {kCCa, "0.255"},
        {kBCa, "1.442"},
        {kBNa, "0.558"},
        {kANa, "0.000"},
        {kAK, "0.092"},
        {kSumOxy, "23.000"}}},
      {"B, STD",
       2,
       1,
       {{kTSi, "6.609"},
        {kTAl, "1.391"},
        {kTFe3, "0.000"},
        {kCAl, "0.341"},
        {kCFe3, "0.608"},
        {kCTi, "0.166"},
        {kCMg, "2.626"},
        {kCFe2, "1.228"},
        {kCMn, "0.025"},
        {kCCa, "0.006"},
        {kBCa, "1.725"},
        {kBNa, "0.275"},
        {kANa, "0.295"},
        {kAK, "0.094"},
        {kSumOxy, "23.002"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Calculate(c.structure, c.structure == 1 ? kAnalysisA : kAnalysisB);
    for (const Site& site : c.sites) {
      EXPECT_EQ(FormatFixed3(structuralFormula(site.row, c.method)), site.value)
          << kSiteLabels[site.row];
    }
  }
}

TEST_F(CalculateFormulaTest, PlainFormulaKeepsIronFerrousWhenAluminiumIsPresent) {
  Calculate(1, kAnalysisA);
  EXPECT_EQ(structuralFormula(kTFe3, 1), 0);
  EXPECT_EQ(structuralFormula(kCFe3, 1), 0);
  EXPECT_GT(structuralFormula(kCFe3, 3), 0);
}

TEST_F(CalculateFormulaTest, HalogensAreTotalledAndScaledByEachMethod) {
  std::vector<std::string> texts = kAnalysisA;
  texts[10] = "0.1";
  texts[11] = "0.5";
  Calculate(1, texts);
  EXPECT_EQ(FormatFixed2(oxideTotal), "97.80");
  EXPECT_EQ(oxideTotal, 97.8f);
  EXPECT_EQ(correctedTotal, Store32(double{oxideTotal} - halogenCorrection));
  EXPECT_EQ(FormatFixed3(correctedTotal), "97.567");
  EXPECT_NE(structuralFormula(kCF, 1), structuralFormula(kCF, 2));
  EXPECT_EQ(FormatFixed3(structuralFormula(kCF, 2)), "0.236");
}

TEST_F(CalculateFormulaTest, FifthMethodIsTheMeanOfTheSecondAndFourth) {
  Calculate(2, kAnalysisB);
  for (int k = 1; k <= kCF; ++k) {
    SCOPED_TRACE(kSiteLabels[k]);
    if (k == kSumInT || k == kSumInC || k == kSumInB || k == kSumInA) continue;
    EXPECT_EQ(structuralFormula(k, 5),
              Store32((double{structuralFormula(k, 4)} + structuralFormula(k, 2)) / 2));
  }
}

TEST_F(CalculateFormulaTest, NothingOfTheEarlierSampleSurvives) {
  Calculate(1, kAnalysisA);
  Calculate(1, std::vector<std::string>(13, "*"));
  for (int m = 1; m <= kMethodCount; ++m) {
    for (int k = 1; k <= kSiteCount; ++k) {
      EXPECT_EQ(structuralFormula(k, m), 0) << kSiteLabels[k] << " method " << m;
    }
  }
  EXPECT_EQ(oxideTotal, 0);
}

TEST_F(CalculateFormulaTest, AbsurdValuesGiveSoundTexts) {
  // Imported values far outside any analysis: no conversion may be undefined and every
  // printed number is a number, "NaN", "Inf" or "-Inf".
  const std::vector<std::vector<std::string>> samples = {
      {"1e30", "0", "10", "0", "15", "0", "12", "11", "2", "0.5", "0", "0", "0"},
      {"-5", "1.5", "-5", "0", "15", "-5", "12", "11", "2", "0.5", "-5", "-5", "0"},
      {"3e38", "3e38", "3e38", "3e38", "3e38", "3e38", "3e38", "3e38", "3e38", "3e38", "3e38",
       "3e38", "0"},
      {"1e-40", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"},
      {"-1e30", "1e30", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"},
  };
  for (const auto& texts : samples) {
    for (int structure = 1; structure <= 2; ++structure) {
      SCOPED_TRACE(texts[0] + " structure " + std::to_string(structure));
      std::vector<std::string> values = texts;
      if (structure == 2) values.insert(values.begin() + 5, texts[2]);
      Calculate(structure, values);
      for (int m = 1; m <= kMethodCount; ++m) {
        for (int k = 1; k <= kSiteCount; ++k) {
          EXPECT_TRUE(IsSoundText(FormatFixed3(structuralFormula(k, m))));
        }
      }
      for (float total : {oxideTotal, halogenCorrection, correctedTotal}) {
        EXPECT_TRUE(IsSoundText(FormatFixed3(total))) << FormatFixed3(total);
      }
    }
  }
}

// Every row of the mean column has Mean32's bits, whether the column's sums are all finite
// (the quick loop) or one of them overflows or is NaN (the whole column the general way).
TEST(AverageMethods2And4, EveryRowHasTheBitsOfMean32) {
  const float kMax = std::numeric_limits<float>::max();
  const float kNaN = std::numeric_limits<float>::quiet_NaN();
  // The odd row first, inside and last of the rows averaged together.
  for (const int row : {1, 7, int{kCF}}) {
    for (const float odd : {1.5f, kMax, -kMax, kNaN}) {
      SCOPED_TRACE(row);
      StructuralFormula formula;
      for (int k = 1; k <= kSiteCount; ++k) {
        formula(k, 2) = 0.1f * static_cast<float>(k);
        formula(k, 4) = -0.3f * static_cast<float>(k) + 1e-7f;
      }
      formula(row, 2) = kMax;
      formula(row, 4) = odd;  // 1.5 and -max keep the sum finite, max and NaN do not
      formula(9, 2) = 1e-45f;
      formula(9, 4) = 0;  // a subnormal half
      AverageMethods2And4(formula);
      for (int k = 1; k <= kCF; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(std::bit_cast<uint32_t>(formula(k, 5)),
                  std::bit_cast<uint32_t>(Mean32(formula(k, 4), formula(k, 2))));
      }
    }
  }
}

}  // namespace
