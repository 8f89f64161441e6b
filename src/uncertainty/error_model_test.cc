// SPDX-License-Identifier: MIT
#include "uncertainty/error_model.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/text_source.h"

namespace {

ErrorModel Read(const std::string& text) {
  std::size_t pos = 0;
  return ReadErrorModel(TextSource(text, pos));
}

TEST(ReadErrorModel, TakesTheDeviationsOfTheOxidesItNamesAndLeavesTheRestToTheDefault) {
  const ErrorModel model = Read("SiO2,FeO_sd,Fe2O3,MgO wt%,\"CaO\"\n0.3,0.25,,0.1,*\n");
  for (int v = 1; v <= 13; ++v) {
    SCOPED_TRACE(v);
    const double expected = v == 1 ? 0.3 : v == 5 ? 0.25 : v == 8 ? 0.1 : -1;
    EXPECT_EQ(model.deviation[v], expected);
  }
  // With a tab the table is a TSV; an Fe2O3 value makes no difference to the model.
  const ErrorModel tsv = Read("Na2O\tFe2O3\tF\n0\t0.05\t0.5\n");
  EXPECT_EQ(tsv.deviation[10], 0.0);
  EXPECT_EQ(tsv.deviation[6], 0.05);
  EXPECT_EQ(tsv.deviation[13], 0.5);
  // Uncertainty columns alone name their oxides as well.
  const ErrorModel own = Read("SiO2_sd,Al2O3_err,\"K2O_SD\"\n0.4,0.1,0.02\n");
  for (int v = 1; v <= 13; ++v) {
    SCOPED_TRACE(v);
    EXPECT_EQ(own.deviation[v], v == 1 ? 0.4 : v == 3 ? 0.1 : v == 11 ? 0.02 : -1);
  }
}

TEST(ReadErrorModel, AMalformedModelIsAnErrorNamingTheLineAndTheColumn) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"", "no header row"},
      {"Sample\nx\n", "line 1: no column names an oxide"},
      {"SiO2,Foo\n0.1,0.2\n", "line 1, column 2 \"Foo\": names no oxide"},
      {"SiO2,Total\n0.1,0.2\n", "line 1, column 2 \"Total\": the total is not drawn"},
      {"SiO2,SiO2_sd\n0.1,0.2\n", "line 1, \"SiO2_sd\": names the same oxide as \"SiO2\""},
      {"SiO2,MgO\n", "line 2: no row of standard deviations"},
      {"SiO2,MgO\n0.1,x\n", "line 2, MgO: \"x\" is not a number"},
      {"SiO2,MgO_err\n0.1,0,2\n", "line 2: 3 cells where the header has 2"},
      {"SiO2,MgO_err\n0.1,1,5\n", "line 2: 3 cells"},
      {"SiO2,MgO_err\n0.1,n.d.\n", "line 2, MgO_err: \"n.d.\" is not a number"},
      {"SiO2,MgO\n0.1,-0.2\n", "line 2, MgO: \"-0.2\" is negative"},
      {"SiO2,MgO\n0.1,1e999\n", "line 2, MgO: \"1e999\" is not finite"},
      {"SiO2,MgO\n\n0.1,0.2\n0.1,0.2\n", "line 4: a model holds one row"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      Read(c.text);
      ADD_FAILURE() << "no error";
    } catch (const TableError& e) {
      EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
    }
  }
}

}  // namespace
