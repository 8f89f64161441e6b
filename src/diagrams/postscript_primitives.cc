// SPDX-License-Identifier: MIT
#include "diagrams/postscript_primitives.h"

#include <cmath>

#include "diagrams/number_text.h"
#include "formula/store32.h"

namespace {

constexpr std::string_view kPrologue[] = {
    "/inch",
    "{ 72 mul }",
    "def",
    "/opcircle",
    " { /enang exch def",
    "  /begang exch def",
    "  /symradius exch def",
    "  /ysympos exch def",
    "  /xsympos exch def",
    " xsympos ysympos symradius begang enang arc",
    " stroke }",
    "def",
    "/opsquare",
    " { /squaredim exch def",
    " 0 squaredim rlineto",
    " squaredim 0 rlineto",
    " 0 squaredim neg rlineto",
    " closepath }",
    "def",
    "/toptriangle",
    " { /base exch def",
    " /hgt exch def",
    " /halfbase base 2 div def",
    " halfbase hgt rlineto",
    " halfbase hgt neg rlineto",
    " closepath }",
    "def",
    "/symplus",
    " { /plusdim exch def",
    " /midplus plusdim 2 div def",
    " midplus 0 rmoveto",
    " 0 plusdim rlineto",
    " midplus neg midplus neg rmoveto",
    " plusdim 0 rlineto",
    " stroke }",
    "def",
    "/symcross",
    " { /crossdim exch def",
    " crossdim crossdim rlineto",
    " crossdim neg 0 rmoveto",
    " crossdim crossdim neg rlineto",
    " stroke }",
    "def",
    "/centertext",
    "{  stringwidth",
    " /wy exch def",
    "  /wx exch def",
    "  wx 2 div neg wy rmoveto }",
    "def",
};

constexpr std::string_view kNormalFont = "/Times-Roman findfont 20 scalefont setfont";
constexpr std::string_view kSmallFont = "/Times-Roman findfont 16 scalefont setfont";
constexpr std::string_view kRaise = "0 inch 0.1 inch rmoveto";
constexpr std::string_view kLower = "0 inch 0.1 neg inch rmoveto";

// A PostScript string of one character: a parenthesis or backslash is escaped, so that no
// character can end the string early or run it on.
std::string ShowLine(char c) {
  std::string escape = c == '(' || c == ')' || c == '\\' ? "\\" : "";
  return "(" + escape + c + ") show";
}

}  // namespace

void WritePrologue(PostScriptJob& job) {
  for (std::string_view line : kPrologue) job.emplace_back(line);
}

void WriteLabel(PostScriptJob& job, std::string_view text, std::string_view x, std::string_view y) {
  std::string plain;
  for (char c : text)
    if (c != '[' && c != ']') plain += c;
  job.emplace_back(kNormalFont);
  job.push_back(std::string(x) + " inch " + std::string(y) + " inch moveto");
  job.push_back("(" + plain + ") centertext");
  enum class State { kNormal, kSuperscript, kSubscript } state = State::kNormal;
  for (char c : text) {
    if (c == '[') {
      state = State::kSuperscript;
    } else if (c == ']') {
      state = State::kSubscript;
    } else if (state == State::kNormal) {
      job.push_back(ShowLine(c));
    } else {
      bool up = state == State::kSuperscript;
      job.emplace_back(kSmallFont);
      job.emplace_back(up ? kRaise : kLower);
      job.push_back(ShowLine(c));
      job.emplace_back(up ? kLower : kRaise);
      job.emplace_back(kNormalFont);
      state = State::kNormal;
    }
  }
}

void WriteSymbol(PostScriptJob& job, const PageWindow& window, float x, float y, int method) {
  float py = Store32((static_cast<double>(y) - window.yMin) /
                     (static_cast<double>(window.yMax) - window.yMin));
  py = Store32(window.bottom + static_cast<double>(window.height) * py);
  float px = Store32((static_cast<double>(x) - window.xMin) /
                     (static_cast<double>(window.xMax) - window.xMin));
  px = Store32(window.left + static_cast<double>(window.width) * px);
  // A value that is no number fails these tests too, so it is never written.
  if (!(px >= window.left && px <= window.right && py >= window.bottom && py <= window.top)) return;
  const float half = kSymbolSize / 2;
  const std::string size = NumberText(kSymbolSize) + " inch";
  if (method == 1) {
    job.push_back(NumberText(px) + " inch" + NumberText(py) + " inch" + NumberText(half) +
                  " inch 0 360 opcircle");
    return;
  }
  if (method < 2 || method > 5) return;
  const std::string moveto = NumberText(Store32(static_cast<double>(px) - half)) + " inch" +
                             NumberText(Store32(static_cast<double>(py) - half)) + " inch moveto";
  job.push_back(moveto);
  switch (method) {
    case 2:
      job.push_back(size + " opsquare");
      job.emplace_back("stroke");
      break;
    case 3:
      job.push_back(size + " symplus");
      break;
    case 4:
      job.push_back(size + " symcross");
      break;
    case 5:
      job.push_back(size + size + " toptriangle");
      job.emplace_back("fill");
      job.push_back(moveto);
      job.push_back(size + size + " toptriangle");
      job.emplace_back("stroke");
      break;
  }
}
