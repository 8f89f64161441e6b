// SPDX-License-Identifier: MIT
#pragma once
// What the terminal platform's files share: the cell model, what the terminal last showed,
// and the start and end of the ncursesw session on a terminal device.

#include <array>

#include "platform/terminal/colours.h"
#include "platform/terminal/graphics_protocols.h"
#include "platform/text_screen.h"

namespace platform::terminal {

using Cells = std::array<Cell, kRows * kColumns>;

// How many wake-ups the key wait has had: every one is a blocking poll of at most 10 ms.
struct WaitCounts {
  long polls = 0;     // calls of poll() on the input
  long timeouts = 0;  // polls that slept their full time: no input came
};

struct TerminalState {
  bool active = false;  // ncursesw owns the terminal
  int inputFd = -1;
  int outputFd = -1;
  ColourDepth depth = ColourDepth::kNone;  // kNone counts as the monochrome display
  int screenMode = 0;

  Cells cells{};
  Cells shown{};             // what the terminal shows, valid when shownValid
  bool shownValid = false;   // false: every cell is sent again
  bool clearPending = true;  // the terminal must be cleared before the next cells go out

  // The cursor the program asked for; a row outside 1..kRows hides it.
  int cursorRow = 0;
  int cursorColumn = 1;
  int cursorStartLine = 0;
  int cursorVisibility = -1;  // the last curs_set argument, -1 before the first
  bool cursorChanged = true;  // placed anew since the last Present

  // The terminal size for which the "too small" message is on the screen, 0 when it is not.
  int messageRows = 0;
  int messageColumns = 0;

  WaitCounts waits;
};

extern TerminalState state;

// Takes over the terminal device fd (already open, for reading and writing) with ncursesw as
// terminal type termName (nullptr: $TERM). Throws std::runtime_error with a one-line reason.
void StartOn(int fd, const char* termName);
void StartOn(int inputFd, int outputFd, const char* termName);

// Ends the ncursesw session and puts the state back to its start; the terminal is left in the
// modes it had before StartOn.
void Stop();

// Whether the terminal has room for the 80 x 25 screen.
bool SizeUsable();

// After a resize: the next Present clears the terminal and sends every cell.
void RedrawAll();

// Whether the terminal description has the string capability; sends it, with its parameter,
// straight to the terminal (nothing when it lacks it).
bool HasCapability(const char* name);
void SendCapability(const char* name, int parameter = 0);

// Cleared areas take the colours of the normal attribute; needs the colour pairs defined.
void SetBackground();

// How the graphics screen is shown from now on.
void ChooseGraphics(const GraphicsChoice& choice);

// Shows the graphics screen over the 80 x 25 cell area (Present in a graphics mode); nothing
// is sent while it is as it was shown last.
void PresentGraphics();

// After a graphics mode: takes the picture away; the next Present sends the text screen anew.
void LeaveGraphics();

}  // namespace platform::terminal
