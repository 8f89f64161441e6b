// SPDX-License-Identifier: MIT
#include "platform/destination/screen_dump_page.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace platform::destination {
namespace {

// A page rendered by Ghostscript: width x height grey pixels, 0 black, 255 white.
struct Rendered {
  int width = 0, height = 0;
  std::string grey;
  int At(int x, int y) const { return static_cast<unsigned char>(grey[y * width + x]); }
};

// Renders the page at 72 dpi on paper of width x height points; false without Ghostscript.
bool Render(const std::string& page, int width, int height, Rendered& out) {
  if (std::system("command -v gs >/dev/null 2>&1") != 0) return false;
  const std::string dir = std::filesystem::temp_directory_path() / "kaldorix-dump-XXXXXX";
  std::string pattern = dir;
  if (mkdtemp(pattern.data()) == nullptr) return false;
  std::ofstream(pattern + "/page.ps", std::ios::binary) << page;
  const std::string command = "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pgmraw -r72 -g" +
                              std::to_string(width) + "x" + std::to_string(height) +
                              " -sOutputFile=" + pattern + "/page.pgm " + pattern + "/page.ps";
  const bool ran = std::system(command.c_str()) == 0;
  std::ifstream in(pattern + "/page.pgm", std::ios::binary);
  std::string pgm(std::istreambuf_iterator<char>(in), {});
  std::filesystem::remove_all(pattern);
  // "P5", width, height and the largest grey, each after blanks and "#" comment lines.
  std::size_t at = 0;
  int fields[4] = {};
  for (int& field : fields) {
    for (;;) {
      at = pgm.find_first_not_of(" \t\r\n", at);
      if (at == std::string::npos) return false;
      if (pgm[at] != '#') break;
      at = pgm.find('\n', at);
    }
    const std::size_t end = pgm.find_first_of(" \t\r\n", at);
    if (end == std::string::npos) return false;
    field = &field == fields ? pgm.compare(at, end - at, "P5") == 0 : std::atoi(&pgm[at]);
    at = end;
  }
  out.width = fields[1];
  out.height = fields[2];
  out.grey = pgm.substr(at + 1);
  return ran && fields[0] == 1 &&
         out.grey.size() == static_cast<std::size_t>(out.width * out.height);
}

// The lit top-left quarter of the screen prints black, at the top left of the page, as wide
// as half the page and three quarters of that tall (4 : 3); the rest of the paper stays
// white. On paper wider than 4 : 3 the picture is as tall as the page, centred.
TEST(ScreenDumpPage, PrintsTheLitPixelsBlackOnWhiteInTheScreensProportions) {
  Bitmap bitmap;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 320; ++x) bitmap.Set(x, y, 1);
  const std::string page = ScreenDumpPage(bitmap);
  struct Case {
    int width, height;        // the paper, in points
    int left, right, bottom;  // the black quarter, in pixels from the top left
  };
  const Case cases[] = {
      {612, 792, 0, 306, 230},    // portrait: the picture 612 x 459
      {792, 612, 0, 396, 297},    // landscape: 792 x 594
      {800, 300, 200, 400, 150},  // wider than 4 : 3: 400 x 300 in the middle
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    Rendered r;
    if (!Render(page, c.width, c.height, r)) GTEST_SKIP() << "no Ghostscript (gs)";
    ASSERT_EQ(r.width, c.width);
    int wrong = 0;
    for (int y = 0; y < r.height; ++y) {
      for (int x = 0; x < r.width; ++x) {
        // A pixel's width of slack at the quarter's edges.
        if (std::abs(x - c.left) <= 1 || std::abs(x - c.right) <= 1 || std::abs(y - c.bottom) <= 1)
          continue;
        const bool black = x >= c.left && x < c.right && y < c.bottom;
        if ((r.At(x, y) < 128) != black) ++wrong;
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

TEST(ScreenDumpPage, HoldsEveryRowOfTheBitmapInHexadecimal) {
  Bitmap bitmap;
  bitmap.Set(0, 0, 1);
  bitmap.Set(639, 199, 1);
  const std::string page = ScreenDumpPage(bitmap);
  const std::string first = "\n80" + std::string(158, '0') + "\n";
  const std::string last = "\n" + std::string(158, '0') + "01\n";
  EXPECT_NE(page.find("imagemask" + first), std::string::npos);
  EXPECT_NE(page.find(last + "grestore\nshowpage\n"), std::string::npos);
  EXPECT_EQ(page.rfind("%!PS-Adobe-3.0\n", 0), 0u);
}

}  // namespace
}  // namespace platform::destination
