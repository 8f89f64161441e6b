// SPDX-License-Identifier: MIT
#include "diagrams/number_text.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(NumberText, WritesWholeFixedAndExponentFormsOfTheExactFloat) {
  struct Case {
    float value;
    const char* text;
  };
  const Case cases[] = {
      // The examples of the job's number rule.
      {0.125f, " .125"},
      {0.0625f, " 6.25E-002"},
      {4.4375f, " 4.4375"},
      {4.5f, " 4.5"},
      {3.645f, " 3.644999980926514"},
      {0.1f, " .1000000014901161"},
      // Zero and whole numbers carry no point, whatever their sign.
      {0.0f, " 0"},
      {-0.0f, " 0"},
      {3.0f, " 3"},
      {-7.0f, "-7"},
      {16777216.0f, " 16777216"},
      // 16 digits rounded half to even from the exact value; trailing zeros dropped.
      {7.55f, " 7.550000190734863"},
      {2.2f, " 2.200000047683716"},
      {-4.4375f, "-4.4375"},
      {0.5f, " .5"},
      {1.5f, " 1.5"},
      // Below 0.1 the exponent form, its point dropped with no digit after it.
      {0.099999994f, " 9.999999403953552E-002"},
      {0.05f, " 5.000000074505806E-002"},
      {0.0078125f, " 7.8125E-003"},
      {0.001f, " 1.000000047497451E-003"},
      {0.03125f, " 3.125E-002"},
      {0.01f, " 9.999999776482582E-003"},
      {1e-10f, " 1.000000013351432E-010"},
      {0.0001220703125f, " 1.220703125E-004"},
      {-0.0625f, "-6.25E-002"},
      {std::numeric_limits<float>::denorm_min(), " 1.401298464324817E-045"},
      // A whole number of more than 16 digits takes the exponent form.
      {1e20f, " 1.000000020040877E+020"},
      {std::numeric_limits<float>::quiet_NaN(), " NaN"},
      {-std::numeric_limits<float>::infinity(), "-Inf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(NumberText(c.value), c.text);
  }
}

}  // namespace
