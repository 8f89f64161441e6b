// SPDX-License-Identifier: MIT
#include "platform/terminal/final_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace platform::terminal {
namespace {

// A screen of blanks with the given texts (code page 437) at column 1 of the given rows.
Cells ScreenWith(const std::vector<std::pair<int, std::string>>& rows) {
  Cells cells{};
  for (const auto& [row, text] : rows)
    for (std::size_t i = 0; i < text.size(); ++i)
      cells[static_cast<std::size_t>((row - 1) * kColumns) + i].character =
          static_cast<uint8_t>(text[i]);
  return cells;
}

TEST(FinalScreenText, KeepsRowsUpToTheLastVisibleOneWithoutTrailingBlanks) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, std::string>> rows;
    std::string text;
  };
  const Case cases[] = {
      {"blank screen", {}, ""},
      {"closing line", {{1, "END OF KALDORIX"}}, "END OF KALDORIX\n"},
      {"blank rows between are kept", {{1, "A"}, {4, "B  "}}, "A\n\n\nB\n"},
      {"leading blanks are kept", {{2, "   X"}}, "\n   X\n"},
      {"codes 0 and 255 are blanks", {{1, std::string("X\0\xff", 3)}}, "X\n"},
      {"inner 0 and 255 show as blanks", {{1, std::string("X\0\xffY", 4)}}, "X  Y\n"},
      {"pictures of control codes", {{1, "\x01\x1b\x7f"}}, "\u263A\u2190\u2302\n"},
      {"box characters", {{1, "\xc9\xcd\xbb"}}, "\u2554\u2550\u2557\n"},
      {"last row", {{25, "Z"}}, std::string(24, '\n') + "Z\n"},
      {"full row", {{1, std::string(80, 'W')}}, std::string(80, 'W') + "\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FinalScreenText(ScreenWith(c.rows)), c.text);
  }
}

}  // namespace
}  // namespace platform::terminal
