// The exact bits of every result, frozen as one digest: the real analyses, the golden
// threshold samples and analyses of absurd values (negative, huge, tiny, exponents, "*"),
// through all five methods. The golden file compares the printed decimals; this compares
// every bit, which a quicker calculation must keep.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "classify/calculation_state.h"
#include "testing/analyses_loader.h"
#include "testing/result_digest.h"

namespace {

// Three hundred samples of value texts drawn from the generator, for the structure.
void LoadAbsurdSamples(int structure, std::mt19937& random) {
  static const char* const kTexts[] = {"0",      "1",     "45",    "-3",   "1e38", "-1e38",
                                       "3.4e38", "1e-40", "1e-45", "*",    "",     "0.0001",
                                       "99.999", "1e20",  "-0",    "12.5", "7",    "1E30"};
  ResetSampleFile();
  LoadStructureTables(structure);
  sampleFile.structure = structure;
  sampleFile.sampleCount = kMaxSamples;
  for (int s = 1; s <= kMaxSamples; ++s) {
    for (int v = 1; v <= sampleFile.variableCount; ++v) {
      const uint32_t r = static_cast<uint32_t>(random());
      std::string& text = sampleFile.records[s].values[v];
      if (r % 3 == 0) {
        text = kTexts[(r / 3) % std::size(kTexts)];
      } else {
        // A plain decimal of up to 99.99, or a hundredth of one.
        const uint32_t n = (r / 3) % 10000;
        const std::string hundredths = std::to_string(100 + n % 100).substr(1);
        text = r % 3 == 1 ? std::to_string(n / 100) + "." + hundredths
                          : "0.00" + std::to_string(n / 100) + hundredths;
      }
    }
  }
}

TEST(ResultBits, EveryResultKeepsItsBits) {
  ResetCalculationState();
  ResultDigest digest;
  const char* files[] = {
      "analyses/structure_a_1.dat", "analyses/structure_a_2.dat", "analyses/structure_a_3.dat",
      "analyses/structure_a_4.dat", "analyses/structure_a_5.dat", "analyses/structure_a_6.dat",
      "analyses/structure_b_1.dat", "analyses/structure_b_2.dat", "analyses/structure_b_3.dat",
      "analyses/structure_b_4.dat", "analyses/structure_b_5.dat", "analyses/structure_b_6.dat",
      "golden/thresholds_1.dat",    "golden/thresholds_2.dat",    "golden/thresholds_3.dat",
  };
  for (const char* file : files) {
    ASSERT_TRUE(LoadAnalysesFile(std::string(KALDORIX_TEST_DATA) + "/" + file)) << file;
    AddEvaluations(digest);
  }
  std::mt19937 random(20261224);
  for (int structure = 1; structure <= 2; ++structure) {
    for (int round = 0; round < 20; ++round) {
      LoadAbsurdSamples(structure, random);
      AddEvaluations(digest);
    }
  }
  // Worked out by the calculation as it was before it was made quicker.
  EXPECT_EQ(digest.value, 0xd5e3498319ed6185u) << std::hex << digest.value;
}

}  // namespace
