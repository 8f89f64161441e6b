// SPDX-License-Identifier: MIT
#include "uncertainty/counter_random.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(Philox4x32, GivesThePublishedKnownAnswers) {
  struct Case {
    PhiloxWords counter;
    PhiloxKey key;
    PhiloxWords expected;
  };
  const Case cases[] = {
      {{0, 0, 0, 0}, {0, 0}, {0x6627e8d5, 0xe169c58d, 0xbc57ac4c, 0x9b00dbd8}},
      {{0xffffffff, 0xffffffff, 0xffffffff, 0xffffffff},
       {0xffffffff, 0xffffffff},
       {0x408f276d, 0x41c83b0e, 0xa20bc7c6, 0x6d5451fd}},
      {{0x243f6a88, 0x85a308d3, 0x13198a2e, 0x03707344},
       {0xa4093822, 0x299f31d0},
       {0xd16cfe09, 0x94fdcceb, 0x5001e420, 0x24126ea1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.counter[0]);
    EXPECT_EQ(Philox4x32(c.counter, c.key), c.expected);
  }
}

TEST(UniformOpen, StaysInsideTheOpenInterval) {
  EXPECT_EQ(UniformOpen(0, 0), 0x1p-53);
  EXPECT_EQ(UniformOpen(0xffffffff, 0xffffffff), 1 - 0x1p-53);
  EXPECT_EQ(1 - UniformOpen(0xffffffff, 0xffffffff), 0x1p-53);
}

TEST(PortableLog, AgreesWithTheLibraryToTheLastPlaces) {
  for (double x : {0x1p-53, 1e-300, 1e-10, 0.0123, 0.5, 0.70710678, 0.9999999, 1.0, 1.0000001, 1.5,
                   2.0, 10.0, 12345.678, 1e300}) {
    SCOPED_TRACE(x);
    const double expected = std::log(x);
    EXPECT_NEAR(PortableLog(x), expected, 4e-16 * std::fabs(expected) + 1e-300);
  }
  EXPECT_EQ(PortableLog(1.0), 0.0);
}

TEST(NormalQuantile, GivesTheStandardNormalQuantiles) {
  // Reference values of the quantile function to 16 digits.
  struct Case {
    double p, z;
  };
  const Case cases[] = {
      {0.5, 0.0},
      {0.975, 1.9599639845400536},
      {0.8413447460685429, 1.0},
      {0.3, -0.5244005127080407},
      {0.02, -2.0537489106318225},
      {0.999, 3.090232306167813},
      {1e-10, -6.361340902404056},
      {0x1p-53, -8.209536151601386},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.p);
    EXPECT_NEAR(NormalQuantile(c.p), c.z, 1e-14 * (1 + std::fabs(c.z)));
  }
  // Where 1 - p is exact, it mirrors p exactly: no draw leans to one side.
  for (double p : {0x1p-53, 0x1p-20, 0.0625, 0.375})
    EXPECT_EQ(NormalQuantile(1 - p), -NormalQuantile(p)) << p;
}

}  // namespace
