// SPDX-License-Identifier: MIT
#include "classify/float_bounds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The floats within 40 steps of c's nearest float, and the values every bound must place
// right: NaN of both signs, the infinities, both zeros, the smallest and largest floats.
std::vector<float> FloatsNear(double c) {
  std::vector<float> values = {kNaN,
                               -kNaN,
                               kInf,
                               -kInf,
                               0.0f,
                               -0.0f,
                               std::numeric_limits<float>::denorm_min(),
                               -std::numeric_limits<float>::denorm_min(),
                               std::numeric_limits<float>::max(),
                               -std::numeric_limits<float>::max()};
  if (std::isfinite(c) && std::fabs(c) <= std::numeric_limits<float>::max()) {
    const float nearest = static_cast<float>(c);
    float up = nearest, down = nearest;
    for (int i = 0; i < 40; ++i) {
      values.push_back(up = std::nextafter(up, kInf));
      values.push_back(down = std::nextafter(down, -kInf));
    }
    values.push_back(nearest);
  }
  return values;
}

TEST(FloatBounds, EachFloatComparisonEqualsTheComparisonInDouble) {
  const double bounds[] = {
      // The thresholds of the groups, panels and name fields.
      1.34, 0.67, 0.5, 0.1, 0.3, 0.7, 0.9, 1.0, 8.001, 8.0, 7.5, 7.25, 7.0, 6.75, 6.5, 6.25, 6.0,
      5.9, 5.75, 0.0,
      // Exact floats, a double halfway between two floats, both sides of zero, the ends of
      // the float range and beyond it.
      -0.0, -1.34, 1.0 + 0x1p-24, 1.0 - 0x1p-25, 0x1p-149, -0x1p-149, 0x1p-150, 1e-300,
      3.4028234663852886e38, 3.4028235677973366e38, 1e39, -1e39};
  for (double c : bounds) {
    SCOPED_TRACE(c);
    for (float v : FloatsNear(c)) {
      SCOPED_TRACE(v);
      const double d = v;
      EXPECT_EQ(v >= FloatAtLeast(c), d >= c);
      EXPECT_EQ(v >= FloatAbove(c), d > c);
      EXPECT_EQ(v <= FloatAtMost(c), d <= c);
      EXPECT_EQ(v <= FloatBelow(c), d < c);
    }
  }
}

TEST(FloatBounds, OpenEndsAtTheInfinities) {
  constexpr double kDoubleInf = std::numeric_limits<double>::infinity();
  for (float v : FloatsNear(1.0)) {
    SCOPED_TRACE(v);
    const double d = v;
    EXPECT_EQ(v >= FloatAtLeast(-kDoubleInf), d >= -kDoubleInf);
    EXPECT_EQ(v >= FloatAtLeast(kDoubleInf), d >= kDoubleInf);
    EXPECT_EQ(v <= FloatAtMost(kDoubleInf), d <= kDoubleInf);
    EXPECT_EQ(v <= FloatAtMost(-kDoubleInf), d <= -kDoubleInf);
  }
}

TEST(FloatBounds, ThresholdTestsAtTheStoredValues) {
  // The stored 1.34 lies above 1.34, the stored 0.5 is 0.5.
  constexpr Threshold k1_34(1.34), k0_50(0.50);
  EXPECT_FALSE(k1_34.Below(1.34f));
  EXPECT_TRUE(k1_34.AtLeast(1.34f));
  EXPECT_TRUE(k1_34.Below(std::nextafter(1.34f, 0.0f)));
  EXPECT_FALSE(k1_34.AtLeast(std::nextafter(1.34f, 0.0f)));
  EXPECT_FALSE(k0_50.Below(0.5f));
  EXPECT_TRUE(k0_50.AtLeast(0.5f));
  EXPECT_TRUE(k0_50.Below(std::nextafter(0.5f, 0.0f)));
  EXPECT_FALSE(k0_50.Below(kNaN));
  EXPECT_FALSE(k0_50.AtLeast(kNaN));
  EXPECT_TRUE(k0_50.Below(-kInf));
  EXPECT_TRUE(k0_50.AtLeast(kInf));
}

}  // namespace
