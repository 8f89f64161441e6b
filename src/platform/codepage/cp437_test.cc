// SPDX-License-Identifier: MIT
#include "platform/codepage/cp437.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf8ToCp437, TakesCodePageCharactersAndRefusesEverythingElse) {
  struct Case {
    const char* what;
    std::string utf8;
    std::optional<std::string> cp437;
  };
  const Case cases[] = {
      {"plain text, control bytes included", "A:\\DATA/x\t1", "A:\\DATA/x\t1"},
      {"two-byte letter",
       "\xC3\x84"
       "B",
       "\x8E"
       "B"},
      {"three-byte box character", "\xE2\x95\x90", "\xCD"},
      {"the empty text", "", ""},
      {"a character outside the code page", "\xE2\x82\xAC", std::nullopt},
      {"beyond U+FFFF", "\xF0\x9F\x98\x80", std::nullopt},
      {"a lone continuation byte", "A\x80", std::nullopt},
      {"a sequence cut short", "A\xC3", std::nullopt},
      {"a lead byte without its continuation",
       "\xC3"
       "A",
       std::nullopt},
      {"an overlong slash", "\xC0\xAF", std::nullopt},
      {"an overlong dot in three bytes", "\xE0\x80\xAE", std::nullopt},
      {"an overlong NUL", "\xC0\x80", std::nullopt},
      {"a surrogate", "\xED\xA0\x80", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(platform::Utf8ToCp437(c.utf8), c.cp437);
  }
}

TEST(Utf8ToCp437, GivesBackWhatCp437ToUtf8Made) {
  std::string every;
  for (int code = 32; code < 256; ++code)
    if (code != 127) every += static_cast<char>(code);
  EXPECT_EQ(platform::Utf8ToCp437(platform::Cp437ToUtf8(every)), every);
}

}  // namespace
