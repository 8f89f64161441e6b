// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "platform/keys.h"
#include "platform/terminal/key_map.h"
#include "platform/terminal/ncurses_api.h"
#include "testing/terminal_fixture.h"

namespace platform::terminal {
namespace {

// The next key, waiting as the program waits; fails the test after about two seconds.
int NextKey() {
  for (int wait = 0; wait < 200; ++wait) {
    int key = PollKey();
    if (key != kNoKey) return key;
    WaitForInput();
  }
  ADD_FAILURE() << "no key arrived";
  return kNoKey;
}

std::string CapabilityText(const char* name) {
  char* value = tigetstr(name);
  return value == nullptr || value == reinterpret_cast<char*>(-1) ? "" : value;
}

TEST_F(TerminalTest, FunctionKeysGiveTheirPcCodes) {
  struct Case {
    const char* capability;  // the terminal's sequence for the key
    int code;
  };
  const Case cases[] = {
      {"kcuu1", kUp},
      {"kcud1", kDown},
      {"kcub1", kLeft},
      {"kcuf1", kRight},
      {"khome", kHome},
      {"kend", kEnd},
      {"kpp", kPgUp},
      {"knp", kPgDn},
      {"kich1", kIns},
      {"kdch1", kDel},
      {"kcbt", kShiftTab},
      {"kent", kEnter},
      {"kf1", kF1},
      {"kf5", kF1 + 4},
      {"kf10", kF1 + 9},
      {"kf11", kExtended + 133},
      {"kf12", kExtended + 134},
      {"kbs", kBackspace},
      {"kf13", kUnusableKey},  // Shift-F1 on this terminal: no code of the table
  };
  StartTerminal("xterm-256color");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.capability);
    std::string sequence = CapabilityText(c.capability);
    ASSERT_FALSE(sequence.empty());
    pty->Type(sequence);
    EXPECT_EQ(NextKey(), c.code);
  }
}

TEST_F(TerminalTest, TypedCharactersGiveTheirCodePage437Codes) {
  struct Case {
    const char* typed;  // UTF-8, as the terminal sends it
    int code;
  };
  const Case cases[] = {
      {"a", 'a'},
      {"Z", 'Z'},
      {"\r", kEnter},
      {"\n", kEnter},
      {"\x7f", kBackspace},
      {"\b", kBackspace},
      {"\t", kTab},
      {"\x19", kCtrlY},
      {"\x01", 1},
      {"\xc3\xa9", 130},  // é
      {"\xc3\x9c", 154},
      {"\xe2\x96\x91", 176},  // Ü, ░
      {"\xce\xb1", 224},
      {"\xe2\x82\xac", kUnusableKey},  // α, € (not in code page 437)
      {"\xc2\xa0", kUnusableKey},      // no-break space is code 255, which means "no key"
      {"\xe2\x98\xba", kUnusableKey},  // ☺ is the picture of code 1, not a character to type
  };
  StartTerminal();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.typed)));
    pty->Type(c.typed);
    EXPECT_EQ(NextKey(), c.code);
  }
}

// What a number pad sends with application keypad mode on (which the program turns on, for
// its cursor keys) and off: both Enter keys accept, the rest type their characters, whatever
// the terminal description knows of them.
TEST_F(TerminalTest, KeypadKeysTypeTheirCharactersInEitherKeypadMode) {
  struct Case {
    const char* application;  // the sequence in application keypad mode
    const char* normal;
    int code;
  };
  const Case cases[] = {
      {"\x1bOM", "\r", kEnter}, {"\x1bOp", "0", '0'}, {"\x1bOq", "1", '1'}, {"\x1bOr", "2", '2'},
      {"\x1bOs", "3", '3'},     {"\x1bOt", "4", '4'}, {"\x1bOu", "5", '5'}, {"\x1bOv", "6", '6'},
      {"\x1bOw", "7", '7'},     {"\x1bOx", "8", '8'}, {"\x1bOy", "9", '9'}, {"\x1bOn", ".", '.'},
      {"\x1bOk", "+", '+'},     {"\x1bOm", "-", '-'}, {"\x1bOo", "/", '/'}, {"\x1bOj", "*", '*'},
  };
  for (const char* termName : {"tmux-256color", "screen-256color", "xterm-256color", "xterm"}) {
    SCOPED_TRACE(termName);
    StartTerminal(termName);
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::PrintToString(std::string(c.application)));
      pty->Type(c.application);
      EXPECT_EQ(NextKey(), c.code);
      pty->Type(c.normal);
      EXPECT_EQ(NextKey(), c.code);
    }
    EXPECT_EQ(PollKey(), kNoKey);  // nothing left over from a sequence read as Esc and letters
    Stop();
  }
}

TEST_F(TerminalTest, LoneEscIsEsc) {
  StartTerminal();
  pty->Type("\x1b");
  EXPECT_EQ(NextKey(), kEsc);
  pty->Type("x");
  EXPECT_EQ(NextKey(), 'x');
}

TEST(KeyCodeOf, KeypadCornersAreTheKeysPrintedOnThem) {
  // What a terminal description without application-mode sequences reports for the number
  // pad's 7, 1, 9 and 3.
  const std::pair<int, int> cases[] = {
      {KEY_A1, kHome}, {KEY_C1, kEnd}, {KEY_A3, kPgUp}, {KEY_C3, kPgDn}};
  for (const auto& [curses, code] : cases) {
    SCOPED_TRACE(curses);
    EXPECT_EQ(KeyCodeOf(true, static_cast<wint_t>(curses)), code);
  }
}

TEST(KeyCodeOf, KeysWithoutPcCodeAreUnusable) {
  EXPECT_EQ(KeyCodeOf(true, KEY_MOUSE), kUnusableKey);
  EXPECT_EQ(KeyCodeOf(true, KEY_F(13)), kUnusableKey);
  EXPECT_EQ(KeyCodeOf(false, 0), kUnusableKey);  // Ctrl-Space
  EXPECT_EQ(KeyCodeOf(false, 0x80), kUnusableKey);
}

TEST_F(TerminalTest, IdleWaitSleepsTenMillisecondsEachWakeUp) {
  StartTerminal();
  constexpr int kWaits = 50;
  for (int i = 0; i < kWaits; ++i) {
    ASSERT_EQ(PollKey(), kNoKey);
    WaitForInput();
  }
  // Every wake-up was a poll that slept its full 10 ms: at most 100 wake-ups a second.
  EXPECT_EQ(state.waits.polls, kWaits);
  EXPECT_EQ(state.waits.timeouts, kWaits);
  RecordProperty("idle_wakeups_per_second_at_most", 1000 / 10);
}

TEST_F(TerminalTest, WaitEndsAsSoonAsAKeyArrives) {
  StartTerminal();
  pty->Type("k");
  pty->WaitUntilTyped();
  WaitForInput();
  EXPECT_EQ(state.waits.timeouts, 0);
  EXPECT_EQ(PollKey(), 'k');
}

TEST_F(TerminalTest, TerminalGoneEndsTheInput) {
  StartTerminal();
  pty->CloseMaster();
  EXPECT_THROW(
      {
        for (int wait = 0; wait < 200; ++wait) {
          PollKey();
          WaitForInput();
        }
      },
      InputEnded);
}

}  // namespace
}  // namespace platform::terminal
