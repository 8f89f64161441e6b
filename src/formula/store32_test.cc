// SPDX-License-Identifier: MIT
#include "formula/store32.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace {

// Rounding to the nearest float at the overflow boundary and for the specials: every NaN is the
// one positive quiet NaN.
TEST(Store32, RoundsToNearestWithInfinitiesBeyondTheLargestFloat) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const struct {
    double x;
    uint32_t bits;
  } cases[] = {
      {0x1.fffffep127, 0x7F7FFFFF},
      {0x1.fffffefffffffp127, 0x7F7FFFFF},
      {0x1.ffffffp127, 0x7F800000},
      {-0x1.ffffffp127, 0xFF800000},
      {1e300, 0x7F800000},
      {-std::numeric_limits<double>::max(), 0xFF800000},
      {kInf, 0x7F800000},
      {-kInf, 0xFF800000},
      {std::nan(""), 0x7FC00000},
      {-std::nan(""), 0x7FC00000},
      {kInf - kInf, 0x7FC00000},
      {0x1p-150, 0x00000000},
      {0x1.000001p-150, 0x00000001},
      {-0.0, 0x80000000},
      {0.7, 0x3F333333},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(std::bit_cast<uint32_t>(Store32(c.x)), c.bits) << c.x;
  }
}

// The one-operation forms and the mean give the bits of Store32 of the operation in double for
// every pair: specials, neighbours of the overflow and subnormal boundaries, and random floats of
// near and of far exponents.
TEST(Store32, OneOperationGivesTheBitsOfTheDoubleOperation) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  constexpr float kMax = std::numeric_limits<float>::max();
  constexpr float kTiny = std::numeric_limits<float>::denorm_min();
  std::vector<float> values = {
      0.0f,   -0.0f, 1.0f,  -1.0f,         kInf,           -kInf,
      kMax,   -kMax, kTiny, -kTiny,        0.5f,           8.0f,
      46.0f,  0.7f,  1.34f, std::nanf(""), -std::nanf(""), std::numeric_limits<float>::min(),
      1e-30f, 3e38f};
  std::mt19937 random(20261224);
  std::uniform_int_distribution<uint32_t> bits;
  for (int i = 0; i < 400; ++i) values.push_back(std::bit_cast<float>(bits(random)));

  auto check = [](float a, float b) {
    const uint32_t sum = std::bit_cast<uint32_t>(Store32(double{a} + b));
    const uint32_t difference = std::bit_cast<uint32_t>(Store32(double{a} - b));
    const uint32_t quotient = std::bit_cast<uint32_t>(Store32(double{a} / b));
    const uint32_t mean = std::bit_cast<uint32_t>(Store32((double{a} + b) / 2));
    ASSERT_EQ(std::bit_cast<uint32_t>(Sum32(a, b)), sum) << a << " + " << b;
    ASSERT_EQ(std::bit_cast<uint32_t>(Difference32(a, b)), difference) << a << " - " << b;
    ASSERT_EQ(std::bit_cast<uint32_t>(Quotient32(a, b)), quotient) << a << " / " << b;
    ASSERT_EQ(std::bit_cast<uint32_t>(Mean32(a, b)), mean) << a << " mean " << b;
  };
  for (float a : values) {
    for (float b : values) check(a, b);
  }
  // Pairs of near exponents, where the rounding of sums and quotients is closest.
  std::uniform_int_distribution<int> shift(-30, 30);
  for (int i = 0; i < 1000000 && !HasFailure(); ++i) {
    const uint32_t a = bits(random);
    const uint32_t exponent = (a >> 23 & 0xFF) + shift(random);
    const uint32_t b = (bits(random) & 0x807FFFFF) | (std::min(exponent, 0xFEu) & 0xFF) << 23;
    check(std::bit_cast<float>(a), std::bit_cast<float>(b));
  }
}

}  // namespace
