// SPDX-License-Identifier: MIT
#include "input/import_fields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> AllFields(const std::string& bytes) {
  ImportFieldReader reader(bytes);
  std::vector<std::string> fields;
  while (!reader.AtEnd()) fields.push_back(reader.ReadField());
  return fields;
}

TEST(ImportFieldReader, SplitsAtCommasAndLineEnds) {
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> fields;
  };
  const Case cases[] = {
      {"commas and CR LF", "A,1.5\r\nB,2\r\n", {"A", "1.5", "B", "2"}},
      {"leading blanks skipped, inner and trailing kept", "  A B  ,2", {"A B  ", "2"}},
      {"quotes hold commas and line ends", "\"S 3, RIM\",\"1\r\n2\"", {"S 3, RIM", "1\r\n2"}},
      {"blanks and tabs after a closing quote", "\"A\" \t ,B", {"A", "B"}},
      {"a character after a closing quote begins a field", "\"A\"B,C", {"A", "B", "C"}},
      {"a trailing comma adds no field", "A,", {"A"}},
      {"empty line at the end is one empty field", "A\r\n\r\n", {"A", ""}},
      {"two CRs are two line ends", "A\r\rB", {"A", "", "B"}},
      {"LF CR together is one line end", "A\n\rB", {"A", "B"}},
      {"LF alone is a line end", "A\nB", {"A", "B"}},
      {"LF LF: an empty line is an empty field", "A\n\nB", {"A", "", "B"}},
      {"empty LF line at the end is one empty field", "A\n\n", {"A", ""}},
      {"Ctrl-Z ends the file",
       "A,B\x1a"
       "C,D",
       {"A", "B"}},
      {"Ctrl-Z inside quotes ends the file too", "A,\"B\x1a\",C", {"A", "B"}},
      {"an unclosed quote runs to the end", "A,\"B,C", {"A", "B,C"}},
      {"empty fields between commas", ",,X", {"", "", "X"}},
      {"nothing at all", "", {}},
      {"a lone Ctrl-Z",
       "\x1a"
       "A",
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(AllFields(c.bytes), c.fields);
  }
}

TEST(ImportFieldReader, TrailingBlanksAreAFieldOfTheirOwn) {
  // The end is tested before blanks are skipped, so blanks after the last line end still
  // begin a (empty) field.
  EXPECT_EQ(AllFields("A\r\n   "), (std::vector<std::string>{"A", ""}));
}

}  // namespace
