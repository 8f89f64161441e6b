// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "platform/codepage/cp437.h"
#include "platform/keys.h"
#include "platform/text_screen.h"
#include "screen/console.h"
#include "screen/shell_state.h"
#include "shell/menu.h"
#include "shell/program_state.h"
#include "testing/terminal_fixture.h"

namespace platform::terminal {
namespace {

void DrawTitle() {
  ResetProgramState();
  InitMenu();
  DrawBackground();
  DrawTitleScreen();
}

// The menu's Down on entry 1: the entry back in the menu's colours, the next one highlighted.
void MoveHighlightDown() {
  SetAttribute(kBrightAttribute);
  WriteAt(kMenuRowBase + 1, kMenuColumn, menu.entries[1]);
  SetAttribute(kInverseAttribute);
  WriteAt(kMenuRowBase + 2, kMenuColumn, menu.entries[2]);
}

// The output without its escape sequences: CSI (ESC [ ... final byte), and the two- and
// three-byte ones ncursesw uses (ESC ( B, ESC =, ESC >, ESC 7, ESC 8).
std::string WithoutEscapes(const std::string& bytes) {
  std::string text;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\x1b') {
      text += bytes[i];
      continue;
    }
    if (i + 1 < bytes.size() && bytes[i + 1] == '[') {
      i += 2;
      while (i < bytes.size() && !(bytes[i] >= 0x40 && bytes[i] <= 0x7E)) ++i;
    } else if (i + 1 < bytes.size() && (bytes[i + 1] == '(' || bytes[i + 1] == ')')) {
      i += 2;
    } else {
      i += 1;
    }
  }
  return text;
}

TEST_F(TerminalTest, MovingTheHighlightSendsUnder120Bytes) {
  for (const char* termName : {"xterm-256color", "tmux-256color"}) {
    SCOPED_TRACE(termName);
    StartTerminal(termName);
    DrawTitle();
    Present();
    std::string title = pty->TakeOutput();
    MoveHighlightDown();
    Present();
    std::string move = pty->TakeOutput();
    EXPECT_LT(move.size(), 120u);
    EXPECT_NE(move.find("CREATE A NEW KALDORIX DATA FILE"), std::string::npos);
    RecordProperty(std::string(termName) + "_title_bytes", std::to_string(title.size()));
    RecordProperty(std::string(termName) + "_highlight_bytes", std::to_string(move.size()));
    std::printf("%s: title screen %zu bytes, highlight move %zu bytes\n", termName, title.size(),
                move.size());
    Stop();
  }
}

TEST_F(TerminalTest, UnchangedScreenSendsNothingAndOneCellSendsOneGlyph) {
  StartTerminal();
  DrawTitle();
  Present();
  pty->TakeOutput();
  Present();
  EXPECT_EQ(pty->TakeOutput(), "");
  PutCell(20, 40, {0x01, 0x07});
  Present();
  std::string one = pty->TakeOutput();
  EXPECT_NE(one.find("\u263A"), std::string::npos) << one;
  EXPECT_LT(one.size(), 40u) << one;  // a position, a colour, the glyph, a reset
}

TEST_F(TerminalTest, EveryCodeIsSentAsItsGlyphNeverAsAControlCode) {
  StartTerminal();
  for (int code = 0; code < 256; ++code)
    PutCell(1 + code / 64, 1 + code % 64, {static_cast<uint8_t>(code), 0x07});
  Present();
  std::string text = WithoutEscapes(pty->TakeOutput());
  for (unsigned char byte : text) {
    bool cursorMotion = byte == '\r' || byte == '\n' || byte == '\b';
    EXPECT_FALSE((byte < 0x20 && !cursorMotion) || byte == 0x7F) << "control byte " << int(byte);
  }
  for (int code = 1; code < 256; ++code) {
    if (code == ' ' || code == 255) continue;
    std::string glyph = Cp437GlyphsToUtf8(std::string(1, static_cast<char>(code)));
    EXPECT_NE(text.find(glyph), std::string::npos) << "code " << code;
  }
}

TEST_F(TerminalTest, AttributesBecomeTheTerminalsColours) {
  struct Case {
    const char* termName;
    uint8_t attribute;
    const char* sgr;  // what must be among the output's escape sequences
  };
  const Case cases[] = {
      {"xterm-256color", 0x1E, "\x1b[93m"},  // yellow: CGA 14 is bright ANSI 3
      {"xterm-256color", 0x1E, "\x1b[44m"},  // blue: CGA 1 is ANSI 4
      {"xterm-256color", 0x70, "\x1b[30m"}, {"xterm-256color", 0x70, "\x1b[47m"},
      {"xterm-256color", 0x0F, "\x1b[97m"}, {"xterm-256color", 0x4C, "\x1b[91m"},
      {"xterm-256color", 0xC1, "\x1b[41m"},  // the blink bit shows as a dark background
      {"screen", 0x0F, "\x1b[0;1m"},         // 8 colours: bold stands for bright
      {"screen", 0x1E, "\x1b[33m"},         {"screen", 0x1E, "\x1b[44m"},
      {"vt100", 0x70, "\x1b[0;7m"},  // monochrome: reverse video
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.termName << " attribute " << int(c.attribute));
    StartTerminal(c.termName);
    Present();
    pty->TakeOutput();
    PutCell(5, 5, {'X', c.attribute});
    Present();
    std::string bytes = pty->TakeOutput();
    EXPECT_NE(bytes.find(c.sgr), std::string::npos) << bytes;
    Stop();
  }
}

TEST_F(TerminalTest, MonochromeTerminalIsTheMonochromeDisplay) {
  struct Case {
    const char* termName;
    int videoMode;
  };
  for (const Case& c : {Case{"vt100", 7}, Case{"screen", 3}, Case{"xterm-256color", 3}}) {
    SCOPED_TRACE(c.termName);
    StartTerminal(c.termName);
    EXPECT_EQ(StartVideoMode(), c.videoMode);
    EXPECT_TRUE(SetScreenMode(2));
    EXPECT_TRUE(SetScreenMode(0));
    Stop();
  }
}

TEST_F(TerminalTest, CursorRowOutsideTheScreenHidesIt) {
  StartTerminal();
  Present();
  pty->TakeOutput();
  PlaceCursor(12, 40, 6, 7);
  Present();
  std::string shown = pty->TakeOutput();
  EXPECT_NE(shown.find("\x1b[?25h"), std::string::npos) << shown;
  EXPECT_NE(shown.find("\x1b[12;40H"), std::string::npos) << shown;
  PlaceCursor(44, 40, 6, 7);
  Present();
  EXPECT_NE(pty->TakeOutput().find("\x1b[?25l"), std::string::npos);
}

// Insert mode's cursor is an underline, overwrite mode's a block: by the cursor-shape control
// where the description has one, and its reset on the way out.
TEST_F(TerminalTest, OverwriteModeShowsABlockCursorAndTheShapeIsRestored) {
  struct Case {
    const char* termName;
    const char* underline;  // sent for insert mode's cursor
    const char* block;      // for overwrite mode's
    const char* reset;      // on the way out
  };
  const Case cases[] = {
      {"tmux-256color", "\x1b[3 q", "\x1b[1 q", "\x1b[2 q"},
      {"xterm-256color", "\x1b[3 q", "\x1b[1 q", "\x1b[2 q"},
      {"screen-256color", "", "\x1b[34l", ""},  // no shape control: the "very visible" cursor
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.termName);
    StartTerminal(c.termName);
    Present();
    pty->TakeOutput();
    PlaceCursor(12, 40, 6, 7);
    Present();
    std::string insert = pty->TakeOutput();
    if (*c.underline) {
      EXPECT_NE(insert.find(c.underline), std::string::npos) << insert;
    }
    PlaceCursor(12, 41, 0, 7);
    Present();
    std::string overwrite = pty->TakeOutput();
    EXPECT_NE(overwrite.find(c.block), std::string::npos) << overwrite;
    Stop();
    std::string end = pty->TakeOutput();
    if (*c.reset) {
      EXPECT_NE(end.find(c.reset), std::string::npos) << end;
    } else {
      EXPECT_EQ((insert + overwrite + end).find(" q"), std::string::npos);
    }
  }
}

TEST_F(TerminalTest, SmallTerminalShowsMessageUntilResized) {
  StartTerminal("xterm-256color", 20, 60);
  DrawTitle();
  Present();
  std::string message = pty->TakeOutput();
  EXPECT_NE(message.find("KALDORIX needs a terminal of at least 80 x 25;"), std::string::npos)
      << message;
  EXPECT_NE(message.find("this one is 60 x 20"), std::string::npos) << message;
  EXPECT_EQ(message.find("KALDORIX  "), std::string::npos) << "the title screen was drawn";
  pty->Type("x");
  pty->WaitUntilTyped();
  EXPECT_EQ(PollKey(), kNoKey) << "a key typed while the message shows must be dropped";
  pty->Resize(30, 100);
  std::raise(SIGWINCH);
  EXPECT_EQ(PollKey(), kNoKey);
  Present();
  std::string title = pty->TakeOutput();
  EXPECT_NE(title.find("OPEN KALDORIX DATA FILE"), std::string::npos) << title;
  EXPECT_NE(title.find("MAKE SELECTION AND PRESS RETURN"), std::string::npos);
}

}  // namespace
}  // namespace platform::terminal
