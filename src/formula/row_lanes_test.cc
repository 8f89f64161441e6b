// SPDX-License-Identifier: MIT
#include "formula/row_lanes.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace {

// Rows 1.. of a working array, 0 beyond them.
RowLanes LanesOf(const std::vector<float>& rows) {
  std::array<double, kMaxOxides + 1> x{};
  for (std::size_t i = 0; i < rows.size(); ++i) x[i + 1] = rows[i];
  RowLanes lanes;
  for (int j = 0; j < kRowPairs; ++j) lanes.pair[j] = LoadPair(x, j);
  return lanes;
}

// The sum as the calculation defines it: in double, row by row, then the two rows left out.
double InRowOrder(const std::vector<float>& rows, int a, int b) {
  double sum = 0;
  for (float x : rows) sum += x;
  auto row = [&](int i) { return i == 0 ? 0.0 : double{rows[static_cast<std::size_t>(i - 1)]}; };
  sum -= row(a);
  sum -= row(b);
  return sum;
}

uint64_t Bits(double x) { return std::bit_cast<uint64_t>(x); }

TEST(RowLanes, SumsAreExactOnlyWithinTwentyFiveBinaryPlacesOfTheSmallestRow) {
  constexpr float kJustBelow = 0x1.fffffep24f;  // the largest float below 2^25
  struct Case {
    std::vector<float> rows;
    bool exact;
  };
  const Case cases[] = {
      {{1, kJustBelow}, true},
      {{1, 0x1p25f}, false},
      {{-1, -kJustBelow, 3}, true},
      {{0x1.8p-3f, 0x1.8p-3f * 0x1p25f}, false},
      {{0, -0.0f, 1, kJustBelow}, true},  // zeros take no part
      {{0, -0.0f}, true},
      {{}, true},
      {{FLT_TRUE_MIN, FLT_TRUE_MIN * kJustBelow}, true},
      {{FLT_TRUE_MIN, FLT_TRUE_MIN * 0x1p25f}, false},
      {{FLT_MAX, FLT_MAX * 0x1p-24f}, true},
      {{1, NAN}, false},
      {{1, -NAN}, false},
      {{1, INFINITY}, false},
      {{-INFINITY}, false},
      {{53.84f, 0.01f, 1.61f, 0, 25.63f, 0.19f, 17.44f, 0.41f, 0.15f, 0, 0, 0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.rows));
    EXPECT_EQ(EverySumIsExact(LanesOf(c.rows)), c.exact);
  }
}

TEST(RowLanes, SumHasTheBitsOfTheRowOrder) {
  struct Case {
    std::vector<float> rows;
    int a, b;
  };
  const Case cases[] = {
      // A tree would cancel the two large rows first and keep the 1 that the row order loses.
      {{0x1p60f, 1, -0x1p60f}, 0, 0},
      {{0x1p60f, 1, -0x1p60f, 5}, 2, 4},
      // An exact zero is +0 in row order, however its rows are signed.
      {{-0.0f, -0.0f, -0.0f}, 0, 0},
      {{-0.0f, 2, -0.0f}, 2, 0},
      {{1.5f, -1.5f}, 0, 0},
      {{1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048, 4096}, 12, 13},
      {{NAN, 1}, 0, 0},
      {{INFINITY, -INFINITY, 1}, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.rows));
    const double sum = RowSum(LanesOf(c.rows), static_cast<int>(c.rows.size()), c.a, c.b);
    const double expected = InRowOrder(c.rows, c.a, c.b);
    if (std::isnan(expected)) {
      EXPECT_TRUE(std::isnan(sum));
    } else {
      EXPECT_EQ(Bits(sum), Bits(expected));
    }
  }

  // Rows of full 32-bit precision spread over about the 25 binary places of the test, the
  // largest first, so that where a sum would round, it rounds in row order.
  std::mt19937_64 random(20261224);
  for (int t = 0; t < 200000; ++t) {
    const int n = 1 + static_cast<int>(random() % kMaxOxides);
    const int spread = 18 + static_cast<int>(random() % 14);
    std::vector<float> rows;
    for (int i = 1; i <= n; ++i) {
      const float m = 1 + static_cast<float>(random() % (1u << 23)) * 0x1p-23f;
      const int e = i <= 3 ? 0 : i == 4 ? -spread : -static_cast<int>(random() % (spread + 1));
      float x = std::ldexp(m, e + (t % 2 == 0 ? 0 : -140));  // the odd ones subnormal at the foot
      if (random() % 3 == 0) x = -x;
      if (random() % 9 == 0) x = 0;
      rows.push_back(x);
    }
    int a = static_cast<int>(random() % (kMaxOxides + 1)), b = a == 0 ? 0 : a % n + 1;
    if (a > n || a == b) a = b = 0;
    const double sum = RowSum(LanesOf(rows), n, a, b);
    ASSERT_EQ(Bits(sum), Bits(InRowOrder(rows, a, b))) << testing::PrintToString(rows);
  }
}

}  // namespace
