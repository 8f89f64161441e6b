/*
 * Checks ValueNumber against a table of texts: plain numbers, numbers with something after them,
 * texts without one and values beyond float.
 */
#include "datafile/sample_file.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace {

TEST(ValueNumber, TakesTheLeadingDecimalNumber) {
  struct Case {
    const char* text;
    float value;
  };
  // 1.2E keeps 1.2 because an exponent needs digits, and "- 5" gives 0 because a blank parts the
  // sign from the digit.
  const Case cases[] = {
      {"48.21", 48.21f}, {"  -1.5", -1.5f}, {"+3", 3.0f},      {".5", 0.5f},
      {"5.", 5.0f},      {"1.2E1", 12.0f},  {"1.2e-1", 0.12f}, {"1.2E", 1.2f},
      {"12abc", 12.0f},  {"7.1.2", 7.1f},   {"*", 0.0f},       {"", 0.0f},
      {"   ", 0.0f},     {"- 5", 0.0f},     {".", 0.0f},       {"E5", 0.0f},
      {"1e39", 0.0f},    {"-1e39", 0.0f},   {"1e400", 0.0f},   {"3.4028235e38", FLT_MAX},
      {"1e30", 1e30f},   {"\t5", 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ValueNumber(c.text), c.value);
  }
}

}  // namespace
