// SPDX-License-Identifier: MIT
#include "diagrams/postscript_primitives.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

const PageWindow kGroup = {3, 3.5f, 7, 7.5f, 4, 4, 0, 2, 0, 2};
const PageWindow kSiUpper = {2.25f, 6.3f, 6.75f, 8.8f, 4.5f, 2.5f, 8, 6, 0, 1};
const PageWindow kAlkaliLower = {2.25f, 2.2f, 6.75f, 4.7f, 4.5f, 2.5f, 0, 1, 1, 0};

PostScriptJob Label(const char* text, const char* x = "4.4", const char* y = "9.5") {
  PostScriptJob job;
  WriteLabel(job, text, x, y);
  return job;
}

TEST(WritePrologue, Writes49LinesFromInchToCentertext) {
  PostScriptJob job;
  WritePrologue(job);
  ASSERT_EQ(job.size(), 49u);
  EXPECT_EQ(job.front(), "/inch");
  EXPECT_EQ(job[9], " xsympos ysympos symradius begang enang arc");
  EXPECT_EQ(job[47], "  wx 2 div neg wy rmoveto }");
  EXPECT_EQ(job.back(), "def");
}

TEST(WriteLabel, ShowsEveryCharacterOnItsOwnLineWithSubscripts) {
  const PostScriptJob expected = {
      "/Times-Roman findfont 20 scalefont setfont",
      "2.1 inch 5.45 inch moveto",
      "(NaB) centertext",
      "(N) show",
      "(a) show",
      "/Times-Roman findfont 16 scalefont setfont",
      "0 inch 0.1 neg inch rmoveto",
      "(B) show",
      "0 inch 0.1 inch rmoveto",
      "/Times-Roman findfont 20 scalefont setfont",
  };
  EXPECT_EQ(Label("Na]B", "2.1", "5.45"), expected);

  PostScriptJob plain = Label("AMPHIBOLE");
  EXPECT_EQ(plain.size(), 12u);
  EXPECT_EQ(plain[2], "(AMPHIBOLE) centertext");
  EXPECT_EQ(plain[11], "(E) show");
  EXPECT_EQ(Label("A B")[4], "( ) show");
}

TEST(WriteLabel, EachMarkerAppliesToOneCharacter) {
  // "Fe[3[+": 3 and + are both raised, each by its own marker.
  PostScriptJob iron = Label("Fe[3[+");
  ASSERT_EQ(iron.size(), 3u + 2u + 5u + 5u);
  EXPECT_EQ(iron[2], "(Fe3+) centertext");
  EXPECT_EQ(iron[6], "0 inch 0.1 inch rmoveto");
  EXPECT_EQ(iron[7], "(3) show");
  EXPECT_EQ(iron[8], "0 inch 0.1 neg inch rmoveto");
  EXPECT_EQ(iron[12], "(+) show");
  EXPECT_EQ(iron.back(), "/Times-Roman findfont 20 scalefont setfont");

  // A marker at the end does nothing; "[" then "]" makes the next character a subscript.
  EXPECT_EQ(Label("Ti["), Label("Ti"));
  PostScriptJob both = Label("A[]B");
  ASSERT_EQ(both.size(), 3u + 1u + 5u);
  EXPECT_EQ(both[2], "(AB) centertext");
  EXPECT_EQ(both[4], "/Times-Roman findfont 16 scalefont setfont");
  EXPECT_EQ(both[5], "0 inch 0.1 neg inch rmoveto");
}

TEST(WriteLabel, EscapesParenthesesWhereTheyAreShownAlone) {
  PostScriptJob title = Label("Mg/(Mg)");
  EXPECT_EQ(title[2], "(Mg/(Mg)) centertext");
  EXPECT_EQ(title[6], "(\\() show");
  EXPECT_EQ(title[9], "(\\)) show");
  // No character ends its string early, raised or not.
  EXPECT_EQ(Label("x[)")[6], "(\\)) show");
  EXPECT_EQ(Label("x\\")[4], "(\\\\) show");
}

TEST(WriteSymbol, WritesEachMethodsLinesCentredOnThePoint) {
  struct Case {
    int method;
    PostScriptJob lines;
  };
  const Case cases[] = {
      {1, {" 4.5 inch 5.25 inch 6.25E-002 inch 0 360 opcircle"}},
      {2, {" 4.4375 inch 5.1875 inch moveto", " .125 inch opsquare", "stroke"}},
      {3, {" 4.4375 inch 5.1875 inch moveto", " .125 inch symplus"}},
      {4, {" 4.4375 inch 5.1875 inch moveto", " .125 inch symcross"}},
      {5,
       {" 4.4375 inch 5.1875 inch moveto", " .125 inch .125 inch toptriangle", "fill",
        " 4.4375 inch 5.1875 inch moveto", " .125 inch .125 inch toptriangle", "stroke"}},
      {0, {}},
      {6, {}},
  };
  // (1.5, 0.875) of the group window lies at (4.5, 5.25) inches.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    PostScriptJob job;
    WriteSymbol(job, kGroup, 0.75f, 0.875f, c.method);
    EXPECT_EQ(job, c.lines);
  }
}

TEST(WriteSymbol, WritesPointsOnTheEdgesAndNothingOutside) {
  struct Case {
    const char* what;
    const PageWindow& window;
    float x, y;
    const char* line;  // the circle's line, or nullptr when nothing is written
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const Case cases[] = {
      {"group bottom left", kGroup, 0, 0, " 3 inch 3.5 inch 6.25E-002 inch 0 360 opcircle"},
      {"group top right", kGroup, 2, 2, " 7 inch 7.5 inch 6.25E-002 inch 0 360 opcircle"},
      {"group right of the edge", kGroup, 2.0001f, 1, nullptr},
      {"group below the edge", kGroup, 1, -0.0001f, nullptr},
      {"Si 8.0 on the left edge", kSiUpper, 8.0f, 0.5f,
       " 2.25 inch 7.550000190734863 inch 6.25E-002 inch 0 360 opcircle"},
      {"Si 8.05 left of it", kSiUpper, 8.05f, 0.5f, nullptr},
      {"Si 6.0 and ratio 1 at the top right", kSiUpper, 6.0f, 1.0f,
       " 6.75 inch 8.800000190734863 inch 6.25E-002 inch 0 360 opcircle"},
      {"Alkali ratio 1 at the bottom", kAlkaliLower, 0.5f, 1.0f,
       " 4.5 inch 2.200000047683716 inch 6.25E-002 inch 0 360 opcircle"},
      {"Alkali ratio 0 at the top", kAlkaliLower, 0.5f, 0.0f,
       " 4.5 inch 4.699999809265137 inch 6.25E-002 inch 0 360 opcircle"},
      {"not a number", kGroup, nan, 1, nullptr},
      {"infinite", kGroup, 1, inf, nullptr},
      {"beyond float range", kGroup, 3e38f, 3e38f, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PostScriptJob job;
    WriteSymbol(job, c.window, c.x, c.y, 1);
    if (c.line == nullptr) {
      EXPECT_TRUE(job.empty());
    } else {
      EXPECT_EQ(job, PostScriptJob{c.line});
    }
  }
}

TEST(WriteSymbol, LongestLineStaysBelowThePrinterWidth) {
  PostScriptJob job;
  WriteSymbol(job, kGroup, 0.1f, 0.3f, 1);
  ASSERT_EQ(job.size(), 1u);
  EXPECT_EQ(job[0], " 3.200000047683716 inch 4.099999904632568 inch 6.25E-002 inch 0 360 opcircle");
  EXPECT_LE(job[0].size(), 76u);
}

}  // namespace
