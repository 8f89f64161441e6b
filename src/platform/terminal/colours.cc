// SPDX-License-Identifier: MIT
#include "platform/terminal/colours.h"

#include "platform/terminal/ncurses_api.h"

namespace platform::terminal {
namespace {

constexpr int kCgaToAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
constexpr int kSixteenColourPairs = 16 * 8;
constexpr int kNormalForeground = 7;

// With 8 colours there are only 64 pairs and pair 0 is fixed to the default colours, so the
// numbering maps light grey on black, the normal attribute, onto pair 0 (told to ncursesw with
// assume_default_colors) and every other combination onto 1..63.
int EightColourPair(int foreground, int background) {
  return (background * 8 + foreground) ^ kNormalForeground;
}

int SixteenColourPair(int foreground, int background) { return 1 + background * 16 + foreground; }

}  // namespace

ColourDepth ChooseColourDepth(int colours, int colourPairs) {
  if (colours >= 16 && colourPairs > kSixteenColourPairs) return ColourDepth::kSixteen;
  if (colours >= 8 && colourPairs >= 64) return ColourDepth::kEight;
  return ColourDepth::kNone;
}

int AnsiColour(int cgaColour) { return kCgaToAnsi[cgaColour & 7] + (cgaColour & 8); }

Rendition RenditionOf(uint8_t attribute, ColourDepth depth) {
  int foreground = attribute & 15;
  int background = (attribute >> 4) & 7;  // the blink bit shows as a dark background
  bool bright = (foreground & 8) != 0;
  switch (depth) {
    case ColourDepth::kSixteen:
      return {0, SixteenColourPair(foreground, background)};
    case ColourDepth::kEight:
      return {bright ? static_cast<unsigned>(A_BOLD) : 0u,
              EightColourPair(foreground & 7, background)};
    case ColourDepth::kNone:
      break;
  }
  unsigned attributes = 0;
  if (bright) attributes |= A_BOLD;
  if (background != 0) attributes |= A_REVERSE;
  return {attributes, 0};
}

void DefineColourPairs(ColourDepth depth) {
  if (depth == ColourDepth::kNone) return;
  for (int background = 0; background < 8; ++background) {
    if (depth == ColourDepth::kSixteen) {
      for (int foreground = 0; foreground < 16; ++foreground)
        init_pair(static_cast<short>(SixteenColourPair(foreground, background)),
                  static_cast<short>(AnsiColour(foreground)),
                  static_cast<short>(AnsiColour(background)));
    } else {
      for (int foreground = 0; foreground < 8; ++foreground) {
        int pair = EightColourPair(foreground, background);
        if (pair != 0)
          init_pair(static_cast<short>(pair), static_cast<short>(AnsiColour(foreground)),
                    static_cast<short>(AnsiColour(background)));
      }
    }
  }
  if (depth == ColourDepth::kEight) assume_default_colors(COLOR_WHITE, COLOR_BLACK);
  if (depth == ColourDepth::kSixteen) use_default_colors();
}

}  // namespace platform::terminal
