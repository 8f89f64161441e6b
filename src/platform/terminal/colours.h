// SPDX-License-Identifier: MIT
#pragma once
// PC text attributes as terminal colours.

#include <cstdint>

namespace platform::terminal {

// How the terminal can show the 16 PC colours.
enum class ColourDepth {
  kNone,     // monochrome: reverse video for a background, bold for a bright foreground
  kEight,    // 8 colours: bold stands for a bright foreground
  kSixteen,  // 16 colours or more
};

ColourDepth ChooseColourDepth(int colours, int colourPairs);

// The terminal's colour number of CGA colour 0..15: CGA counts blue as 1, ANSI as 4.
int AnsiColour(int cgaColour);

// How a cell of a PC attribute is drawn: ncursesw attributes (A_BOLD, A_REVERSE) and the
// colour pair.
struct Rendition {
  unsigned attributes = 0;
  int pair = 0;
};
Rendition RenditionOf(uint8_t attribute, ColourDepth depth);

// Defines the colour pairs that RenditionOf uses; needs start_color first.
void DefineColourPairs(ColourDepth depth);

}  // namespace platform::terminal
