// SPDX-License-Identifier: MIT
// The exact bits of every result, frozen as one digest per source and method: the real analyses,
// the golden threshold samples and analyses of absurd values (negative, huge, tiny, exponents,
// "*"), through all five methods. The golden file compares the printed decimals; this compares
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

// The frozen digests of methods 1..5 of each source; any change of the calculation that
// moves a bit changes the digest of the method and source it moves.
struct Frozen {
  const char* source;  // a data file of tests/data, or the absurd samples of a structure
  uint64_t methods[kMethodCount];
};
const Frozen kFrozen[] = {
    {"analyses/structure_a_1.dat",
     {0x3071f4b2e7397a48u, 0x5327e3e198a7c2edu, 0xf731a644904c08f9u, 0x59597bb70305b97du,
      0x6545f1e7a14ff57du}},
    {"analyses/structure_a_2.dat",
     {0xb9ecc623c8c55bd0u, 0xc6dd42b4741ce5b3u, 0x5fce64aa0caf96b1u, 0x8c9f872351e5dbf3u,
      0xad6aa9915100d1b3u}},
    {"analyses/structure_a_3.dat",
     {0x4d9b0339931761a3u, 0x2f017e25f0f7e23au, 0xde70df48fc5fd749u, 0x654e29d0fe0662ddu,
      0x3bec876ae9b60d1eu}},
    {"analyses/structure_a_4.dat",
     {0xf61fda3a0fab652du, 0x1ed0b9c05818869bu, 0xdfc84f62162c0764u, 0x7e8921ba0b9112cbu,
      0x319e515823261edcu}},
    {"analyses/structure_a_5.dat",
     {0xe6099bd13c1b3caau, 0xca9a6132f6b29492u, 0xeefc8c643d6c6f41u, 0x5a3d33fafce74f69u,
      0xd4dc0ed64dbc038eu}},
    {"analyses/structure_a_6.dat",
     {0x8783f6f18ba619d1u, 0xd1d92c7c06f24611u, 0x2c43d81a3ff3f87au, 0x4597b6d58d11d92du,
      0x932b1bb9f4c07ad3u}},
    {"analyses/structure_b_1.dat",
     {0xefee446055759f67u, 0x5fcdd63fcf16be5cu, 0x36255e823dc560e2u, 0x85c41d380bebf393u,
      0x6fd5aa54eb88d669u}},
    {"analyses/structure_b_2.dat",
     {0x3e83cb3b6f530d2cu, 0x244236170f0b3103u, 0xcaed5db8408a45b0u, 0x60fa9aa6728d4581u,
      0xbbcb3080f382b3fu}},
    {"analyses/structure_b_3.dat",
     {0xb53b54a820fb6e8du, 0x3f71723befdb7c24u, 0xadc1027b68898ea8u, 0xdf6881f6c3196421u,
      0x7cffca51525254c8u}},
    {"analyses/structure_b_4.dat",
     {0xff0fa9c31089c341u, 0xbc1c8028b81cffc2u, 0x94221ea415eabae5u, 0x82fc2c3933568286u,
      0xdde37abe0c5a31edu}},
    {"analyses/structure_b_5.dat",
     {0x7267de2da886e90fu, 0x64b99338414dd171u, 0xd6bbe15e9ce9fce6u, 0xc2551e6d876067b2u,
      0x8c94c272e8a32c06u}},
    {"analyses/structure_b_6.dat",
     {0x87fc17a1b647ebe0u, 0xb3da5e5d7a90359du, 0xf747408d160c43eau, 0x167064757233767du,
      0xd3345dd3abd1ffdu}},
    {"golden/thresholds_1.dat",
     {0xf93b27724d01f42fu, 0x2985dd614bac99a7u, 0x100e61ae772a2072u, 0x166c0cd2cbe0ac72u,
      0x515dd6b05bc83465u}},
    {"golden/thresholds_2.dat",
     {0xc870658e33c0ea9fu, 0x82fbfb1a1bdfdcc6u, 0xe12c9db13cd8da9au, 0x924a8376e1df7e9eu,
      0x96753885288ecddeu}},
    {"golden/thresholds_3.dat",
     {0xa04925f96c983c30u, 0x5fe0b34f1c9febf8u, 0xabaf381a802e323cu, 0xf054474f3a7651d8u,
      0x2a72cf9e692131fdu}},
    {"absurd values, structure A",
     {0xc37954e1e1268e0u, 0x970271ffd5317383u, 0xcb1bdabb8b731d85u, 0x7ecb53877a4e21d5u,
      0x5a78117c68de2270u}},
    {"absurd values, structure B",
     {0xfd74f2e4c40fe46bu, 0xf6859c001d6da39cu, 0x78db757cb135101cu, 0x736932a4fc4f9ca6u,
      0xb5bb825b6b7ae0a3u}},
};

void ExpectFrozen(const Frozen& frozen, const MethodDigests& digests) {
  for (int m = 1; m <= kMethodCount; ++m) {
    EXPECT_EQ(digests[m].value, frozen.methods[m - 1])
        << frozen.source << ", method " << m << ": 0x" << std::hex << digests[m].value;
  }
}

TEST(ResultBits, EveryResultKeepsItsBits) {
  ResetCalculationState();
  // The data files first, then the absurd samples of structures A and B.
  const std::size_t files = std::size(kFrozen) - 2;
  for (std::size_t i = 0; i < files; ++i) {
    const std::string file = kFrozen[i].source;
    ASSERT_TRUE(LoadAnalysesFile(std::string(KALDORIX_TEST_DATA) + "/" + file)) << file;
    MethodDigests digests;
    AddEvaluations(digests);
    ExpectFrozen(kFrozen[i], digests);
  }
  std::mt19937 random(20261224);
  for (int structure = 1; structure <= 2; ++structure) {
    MethodDigests digests;
    for (int round = 0; round < 20; ++round) {
      LoadAbsurdSamples(structure, random);
      AddEvaluations(digests);
    }
    ExpectFrozen(kFrozen[files + static_cast<std::size_t>(structure) - 1], digests);
  }
}

}  // namespace
