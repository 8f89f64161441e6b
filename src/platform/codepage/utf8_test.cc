// SPDX-License-Identifier: MIT
#include "platform/codepage/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(NextUtf8Character, ReadsWellFormedSequencesOnly) {
  struct Case {
    const char* what;
    std::string text;
    std::optional<char32_t> character;  // nothing: malformed, and the position stays
  };
  const Case cases[] = {
      {"ASCII", "A", U'A'},
      {"two bytes", "\xC3\x84", U'\u00C4'},
      {"three bytes", "\xE2\x95\x90", U'\u2550'},
      {"four bytes", "\xF0\x9F\x98\x80", U'\U0001F600'},
      {"the last character", "\xF4\x8F\xBF\xBF", U'\U0010FFFF'},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", std::nullopt},
      {"a lead byte of no sequence", "\xF8\x88\x80\x80\x80", std::nullopt},
      {"a lone continuation byte", "\x80", std::nullopt},
      {"cut short", "\xE2\x95", std::nullopt},
      {"a continuation missing",
       "\xC3"
       "A",
       std::nullopt},
      {"an overlong slash", "\xC0\xAF", std::nullopt},
      {"an overlong in three bytes", "\xE0\x80\xAE", std::nullopt},
      {"an overlong in four bytes", "\xF0\x80\x80\xAF", std::nullopt},
      {"a surrogate", "\xED\xA0\x80", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::size_t i = 0;
    EXPECT_EQ(platform::NextUtf8Character(c.text, i), c.character);
    EXPECT_EQ(i, c.character ? c.text.size() : 0);
  }
}

}  // namespace
