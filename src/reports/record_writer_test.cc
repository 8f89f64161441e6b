// SPDX-License-Identifier: MIT
#include "reports/record_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "reports/analysis_results.h"

namespace {

std::string Write(RecordFormat format) {
  std::string out;
  RecordWriter writer(format, {"text", "value", "count", "flag"}, out);
  writer.Begin();
  for (const char* text : {"plain", "a,b\t\"c\"\nd"}) {
    writer.BeginRecord();
    writer.Text(text);
    writer.Number(text[0] == 'p' ? "-0.000" : "NaN");
    writer.Integer(12);
    writer.Boolean(text[0] == 'p');
    writer.EndRecord();
  }
  writer.End();
  return out;
}

TEST(RecordWriter, QuotesWhatEachFormatCannotCarryBare) {
  EXPECT_EQ(Write(RecordFormat::kTsv),
            "text\tvalue\tcount\tflag\n"
            "plain\t-0.000\t12\ttrue\n"
            "\"a,b\t\"\"c\"\"\nd\"\tNaN\t12\tfalse\n");
  EXPECT_EQ(Write(RecordFormat::kCsv),
            "text,value,count,flag\r\n"
            "plain,-0.000,12,true\r\n"
            "\"a,b\t\"\"c\"\"\nd\",NaN,12,false\r\n");
  // A value that is no JSON number is null, so a numeric column stays numeric.
  EXPECT_EQ(
      Write(RecordFormat::kJson),
      "[\n{\"text\":\"plain\",\"value\":-0.000,\"count\":12,\"flag\":true},\n"
      "{\"text\":\"a,b\\u0009\\\"c\\\"\\u000ad\",\"value\":null,\"count\":12,\"flag\":false}\n"
      "]\n");
  EXPECT_EQ(
      Write(RecordFormat::kJsonLines),
      "{\"text\":\"plain\",\"value\":-0.000,\"count\":12,\"flag\":true}\n"
      "{\"text\":\"a,b\\u0009\\\"c\\\"\\u000ad\",\"value\":null,\"count\":12,\"flag\":false}\n");
}

TEST(RecordWriter, HeldColumnsKeepEachFieldsKindAndValue) {
  std::vector<RecordColumn> held;
  RecordWriter writer({"text", "value", "count", "flag"}, held);
  writer.Begin();
  const char* texts[] = {"plain", "plain", "other", "plain", "plain", "x", "x", "x"};
  const char* numbers[] = {
      "-0.000", "NaN", "12.345", "-Inf", "0.1", "123456789012.345", "1234567890123456.5", "7"};
  for (int r = 0; r < 8; ++r) {
    writer.BeginRecord();
    writer.Text(texts[r]);
    writer.Number(numbers[r]);
    writer.Integer(r - 1);
    writer.Boolean(r % 2 == 0);
    writer.EndRecord();
  }
  writer.End();
  ASSERT_EQ(held.size(), 4u);
  EXPECT_EQ(held[3].name, "flag");
  EXPECT_EQ(held[0].kind, RecordColumn::Kind::kText);
  EXPECT_EQ(held[0].texts, (std::vector<std::string>{"plain", "other", "x"}));
  EXPECT_EQ(held[0].textIndex, (std::vector<uint32_t>{0, 0, 1, 0, 0, 2, 2, 2}));
  EXPECT_EQ(held[1].kind, RecordColumn::Kind::kNumber);
  ASSERT_EQ(held[1].numbers.size(), 8u);
  EXPECT_TRUE(std::signbit(held[1].numbers[0]) && held[1].numbers[0] == 0);
  EXPECT_TRUE(std::isnan(held[1].numbers[1]));
  EXPECT_EQ(held[1].numbers[2], 12.345);  // the nearest double, as a CSV reader gives
  EXPECT_EQ(held[1].numbers[3], -std::numeric_limits<double>::infinity());
  // The nearest doubles of the decimals, also past 15 digits (there by from_chars).
  EXPECT_EQ(held[1].numbers[4], 0.1);
  EXPECT_EQ(held[1].numbers[5], 123456789012.345);
  EXPECT_EQ(held[1].numbers[6], 1234567890123456.5);
  EXPECT_EQ(held[1].numbers[7], 7.0);
  EXPECT_EQ(held[2].kind, RecordColumn::Kind::kInteger);
  EXPECT_EQ(held[2].integers, (std::vector<int64_t>{-1, 0, 1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(held[3].kind, RecordColumn::Kind::kBoolean);
  EXPECT_EQ(held[3].booleans, (std::vector<uint8_t>{1, 0, 1, 0, 1, 0, 1, 0}));
}

TEST(RecordWriter, JsonStaysValidUtf8AndAnEmptyArrayIsOne) {
  std::string out;
  RecordWriter writer(RecordFormat::kJson, {"name"}, out);
  writer.Begin();
  writer.End();
  EXPECT_EQ(out, "[]\n");
  out.clear();
  RecordWriter names(RecordFormat::kJsonLines, {"name"}, out);
  names.BeginRecord();
  // é, a Latin-1 é, a cut sequence, a four-byte character, an overlong slash, a surrogate
  names.Text("\xC3\xA9 \xE9 \xE2\x82 \xF0\x9F\x98\x80 \xC0\xAF \xED\xA0\x80");
  names.EndRecord();
  EXPECT_EQ(out,
            "{\"name\":\"\xC3\xA9 \xEF\xBF\xBD \xEF\xBF\xBD\xEF\xBF\xBD \xF0\x9F\x98\x80 "
            "\xEF\xBF\xBD\xEF\xBF\xBD \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\"}\n");
}

TEST(FormulaWarnings, FlagEachRuleAtItsBoundary) {
  AnalysisResults results;
  results.correctedTotal = 94.0f;
  FormulaColumn& f = results.formula.columns[1];
  f[kCCa] = 0.5f;
  f[kBCa] = 1.5f;  // Ca exactly 2: no warning
  f[kSumInT] = 8.0f;
  f[kSumInC] = 5.0000005f;  // shows as 5.000: the sites hold 15
  f[kSumInB] = 2.0f;
  results.classification[1].group = "Calcic";
  EXPECT_EQ(FormulaWarnings(results, 1), 0u);
  results.correctedTotal = 93.99f;
  f[kACa] = 0.001f;
  f[kSumInB] = 2.001f;
  results.classification[1].group = "";
  EXPECT_EQ(FormulaWarnings(results, 1), kTotalLow | kCaOver2 | kCationsOver15 | kNoGroup);
  results.correctedTotal = 102.01f;
  EXPECT_EQ(FormulaWarnings(results, 1) & (kTotalLow | kTotalHigh), kTotalHigh);
}

}  // namespace
