// SPDX-License-Identifier: MIT
// The line editor fed with key codes. Input: bytes 0-5 the field (maximum length 1..40,
// window 1..maximum, flags, row, column, length of the pre-filled text), that text, then the
// keys: a byte from 0xC0 on is an extended or editing key of a table, 0xFF takes the next
// byte as a character, any other byte is that character. Between keys the cursor stays in the
// window with the shape of the mode and the window keeps its attribute; at the end the text
// is within its limit and `changed` tells whether it differs from the pre-filled text.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "platform/headless/headless.h"
#include "platform/keys.h"
#include "screen/console.h"
#include "screen/line_edit.h"
#include "shell/program_state.h"

namespace {

constexpr int kKeyTable[] = {kBackspace, kTab,  kEnter, kCtrlY, kShiftTab,    kHome,
                             kUp,        kLeft, kRight, kEnd,   kDown,        kIns,
                             kDel,       kPgUp, kPgDn,  kF1,    kUnusableKey, platform::kNoKey,
                             kEsc};
constexpr std::size_t kHeaderBytes = 6;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < kHeaderBytes) return 0;
  const int maxLength = 1 + data[0] % 40;
  const int windowWidth = 1 + data[1] % maxLength;
  const uint8_t flags = data[2];
  const int row = 1 + data[3] % 25;
  const int column = 1 + data[4] % (81 - windowWidth);
  std::size_t textLength = data[5] % 48;
  std::size_t pos = kHeaderBytes;
  if (textLength > size - pos) textLength = size - pos;
  std::string text(reinterpret_cast<const char*>(data) + pos, textLength);
  pos += textLength;

  ResetProgramState();
  platform::ResetHeadless();
  if (flags & 8) platform::SetStartVideoMode(7);
  DetectDisplay();
  overwriteMode = (flags & 4) != 0;
  const std::string_view allowed = (flags & 1) ? ".1234567890*" : "";
  const std::string_view exitKeys = (flags & 2) ? kUpDownEnterEscKeys : kEnterEscKeys;
  const uint8_t attribute = (flags & 16) ? 0x70 : 0x1E;

  for (; pos < size; ++pos) {
    uint8_t b = data[pos];
    if (b == 0xFF && pos + 1 < size) {
      int c = data[++pos];
      platform::QueueKeys({c == 0 || c == 255 ? ' ' : c});
    } else if (b >= 0xC0) {
      platform::QueueKeys({kKeyTable[(b - 0xC0) % std::size(kKeyTable)]});
    } else {
      platform::QueueKeys({b == 0 ? ' ' : b});
    }
  }
  platform::QueueKeys({kEsc});  // an exit key of both lists, so the entry always ends

  const bool monochrome = (flags & 8) != 0;
  platform::OnKeyPoll([&] {
    platform::CursorState cursor = platform::Cursor();
    FUZZ_REQUIRE(cursor.row == row, "the cursor stays on the field's row");
    FUZZ_REQUIRE(cursor.column >= column && cursor.column < column + windowWidth,
                 "the cursor stays in the window");
    FUZZ_REQUIRE(cursor.startLine == (overwriteMode ? 0 : (monochrome ? 12 : 6)) &&
                     cursor.endLine == (monochrome ? 13 : 7),
                 "the cursor shape shows the mode");
    for (int c = column; c < column + windowWidth; ++c)
      FUZZ_REQUIRE(platform::AttributeAt(row, c) == attribute, "the window keeps its attribute");
  });

  std::string cut = text.substr(0, static_cast<std::size_t>(maxLength));
  LineEditResult result{};
  try {
    result = LineEdit({row, column, maxLength, windowWidth, allowed, exitKeys, attribute}, text);
  } catch (const platform::InputEnded&) {
    FUZZ_REQUIRE(false, "an exit key ends the entry");
  }
  platform::OnKeyPoll(nullptr);
  FUZZ_REQUIRE(static_cast<int>(text.size()) <= maxLength, "the text never exceeds its limit");
  FUZZ_REQUIRE(result.changed == (text != cut), "changed tells whether the text differs");
  FUZZ_REQUIRE(IsExitKey(result.exitKey, exitKeys), "the entry ends with one of its exit keys");
  FUZZ_REQUIRE(platform::Cursor().row < 1 || platform::Cursor().row > 25,
               "the cursor is hidden afterwards");
  return 0;
}
