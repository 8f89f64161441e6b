// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "diagrams/diagram_drawing.h"
#include "diagrams/plot_point.h"
#include "platform/text_screen.h"
#include "screen/console.h"
#include "shell/program_state.h"
#include "testing/terminal_fixture.h"

namespace platform::terminal {
namespace {

class GraphicsDisplayTest : public TerminalTest {
 protected:
  void Show(GraphicsProtocol protocol) {
    ResetProgramState();
    StartTerminal();
    ChooseGraphics({protocol, 640, 400});
    WriteAt(5, 10, "TEXT SCREEN");
    Present();
    pty->TakeOutput();
    DrawGroupDiagram();  // draws and shows
    frame = pty->TakeOutput();
  }
  std::string frame;
};

TEST_F(GraphicsDisplayTest, AFrameIsSentOnlyWhenTheScreenChanged) {
  const PlotWindow group = {100, 20, 500, 160, 400, 140, 0.0f, 2.0f, 0.0f, 2.0f};
  for (GraphicsProtocol protocol :
       {GraphicsProtocol::kSymbols, GraphicsProtocol::kSixel, GraphicsProtocol::kKitty}) {
    SCOPED_TRACE(static_cast<int>(protocol));
    Show(protocol);
    EXPECT_GT(frame.size(), 500u);
    for (int i = 0; i < 5; ++i) Present();  // the idle key wait
    EXPECT_EQ(pty->TakeOutput(), "");
    PlotPoint(group, 1.0f, 1.0f, 1);
    PlotPoint(group, 1.5f, 0.5f, 2);
    Present();
    EXPECT_GT(pty->TakeOutput().size(), 10u);
    Stop();
  }
}

TEST_F(GraphicsDisplayTest, SymbolsShowGraphicsTextAsItsCharacters) {
  Show(GraphicsProtocol::kSymbols);
  EXPECT_NE(frame.find("AMPHIBOLE"), std::string::npos);
  EXPECT_NE(frame.find("PLEASE WAIT...PLOTTING DATA"), std::string::npos);
  EXPECT_NE(frame.find("\u28A0"), std::string::npos);  // braille: the frame's top left corner
  EXPECT_EQ(frame.find("TEXT SCREEN"), std::string::npos);
}

TEST_F(GraphicsDisplayTest, LeavingGraphicsTakesThePictureAwayAndSendsTheTextScreen) {
  struct Case {
    GraphicsProtocol protocol;
    const char* undo;  // what takes the picture away
  };
  for (Case c : {Case{GraphicsProtocol::kSymbols, ""}, Case{GraphicsProtocol::kSixel, "\x1b[?80l"},
                 Case{GraphicsProtocol::kKitty, "\x1b_Ga=d,d=I,i=1,q=2\x1b\\"}}) {
    SCOPED_TRACE(static_cast<int>(c.protocol));
    Show(c.protocol);
    SetScreenMode(0);
    Present();
    std::string text = pty->TakeOutput();
    EXPECT_NE(text.find(c.undo), std::string::npos);
    EXPECT_NE(text.find("TEXT SCREEN"), std::string::npos);
    EXPECT_EQ(GetCell(5, 10).character, 'T');
    Stop();
  }
}

}  // namespace
}  // namespace platform::terminal
