// SPDX-License-Identifier: MIT
#include "platform/terminal/colours.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/terminal/ncurses_api.h"

namespace platform::terminal {
namespace {

TEST(ChooseColourDepth, NeedsEnoughColoursAndPairs) {
  struct Case {
    int colours, pairs;
    ColourDepth depth;
  };
  const Case cases[] = {
      {256, 65536, ColourDepth::kSixteen}, {16, 256, ColourDepth::kSixteen},
      {16, 128, ColourDepth::kEight},  // pair 0 is taken: 128 combinations need 129
      {8, 64, ColourDepth::kEight},        {256, 63, ColourDepth::kNone},
      {0, 0, ColourDepth::kNone},          {-1, -1, ColourDepth::kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.colours << " colours, " << c.pairs << " pairs");
    EXPECT_EQ(ChooseColourDepth(c.colours, c.pairs), c.depth);
  }
}

// Every attribute's colours must have a pair of their own within the terminal's pairs, and
// the blink bit must not make a colour of its own.
TEST(RenditionOf, GivesEachColourCombinationItsOwnPair) {
  struct Case {
    ColourDepth depth;
    int foregrounds;  // the foreground colours the terminal can tell apart
    int lowestPair, highestPair;
  };
  for (const Case& c :
       {Case{ColourDepth::kSixteen, 16, 1, 128}, Case{ColourDepth::kEight, 8, 0, 63}}) {
    SCOPED_TRACE(static_cast<int>(c.depth));
    std::set<int> pairs;
    for (int attribute = 0; attribute < 256; ++attribute) {
      Rendition rendition = RenditionOf(static_cast<uint8_t>(attribute), c.depth);
      Rendition blinking = RenditionOf(static_cast<uint8_t>(attribute | 0x80), c.depth);
      EXPECT_EQ(rendition.pair, blinking.pair);
      EXPECT_GE(rendition.pair, c.lowestPair);
      EXPECT_LE(rendition.pair, c.highestPair);
      pairs.insert(rendition.pair);
    }
    EXPECT_EQ(pairs.size(), static_cast<std::size_t>(c.foregrounds * 8));
  }
}

TEST(RenditionOf, BoldAndReverseStandInForMissingColours) {
  struct Case {
    ColourDepth depth;
    uint8_t attribute;
    unsigned attributes;
  };
  const Case cases[] = {
      {ColourDepth::kSixteen, 0x0F, 0},      {ColourDepth::kEight, 0x0F, A_BOLD},
      {ColourDepth::kEight, 0x07, 0},        {ColourDepth::kEight, 0x79, A_BOLD},
      {ColourDepth::kNone, 0x07, 0},         {ColourDepth::kNone, 0x0F, A_BOLD},
      {ColourDepth::kNone, 0x70, A_REVERSE}, {ColourDepth::kNone, 0x1F, A_BOLD | A_REVERSE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.depth) << " " << int(c.attribute));
    EXPECT_EQ(RenditionOf(c.attribute, c.depth).attributes, c.attributes);
  }
}

}  // namespace
}  // namespace platform::terminal
