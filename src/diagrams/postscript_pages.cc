// SPDX-License-Identifier: MIT
#include "diagrams/postscript_pages.h"

#include <string>
#include <string_view>

#include "diagrams/diagram_layouts.h"

namespace {

// One element of a page, as the pages are listed: a line written unchanged, a path of
// points "(x1, y1) - (x2, y2) - ...", a tick text or a label at (x, y), or the rotated axis
// title at (x, y). Numbers are texts, copied exactly.
enum class Kind { kLine, kPath, kTick, kLabel, kRotatedTitle };

struct PageElement {
  Kind kind;
  std::string_view text;
  std::string_view x = {}, y = {};
};

constexpr PageElement Line(std::string_view line) { return {Kind::kLine, line}; }
constexpr PageElement Path(std::string_view points) { return {Kind::kPath, points}; }
constexpr PageElement Tick(std::string_view t, std::string_view x, std::string_view y) {
  return {Kind::kTick, t, x, y};
}
constexpr PageElement Label(std::string_view t, std::string_view x, std::string_view y) {
  return {Kind::kLabel, t, x, y};
}
constexpr PageElement RotatedTitle(std::string_view x, std::string_view y) {
  return {Kind::kRotatedTitle, {}, x, y};
}

constexpr PageElement kGroupPage[] = {
    Line("newpath"),
    Line("1 1 scale"),
    Line("0.3 inch neg 0.0 inch translate"),
    Path("(3, 6.18) - (3, 7.5) - (5.68, 7.5) - (5.68, 6.18) - (3, 6.18)"),
    Line("0.75 setgray"),
    Line("fill"),
    Line("0 setgray"),
    Path("(3, 3.5) - (3, 7.5) - (7, 7.5) - (7, 3.5) - (3, 3.5)"),
    Line("closepath"),
    Line("stroke"),
    Path("(5.68, 3.5) - (5.68, 7.5)"),
    Path("(5.68, 4.84) - (7, 4.84)"),
    Path("(3, 6.18) - (7, 6.18)"),
    Line("stroke"),
    Label("Na]B", "2.1", "5.45"),
    Label("Ca]B+Na]B", "5", "2.7"),
    Label("AMPHIBOLE", "5", "7.9"),
    Tick("0.00", "2.7", "3.15"),
    Tick("1.34", "5.48", "3.15"),
    Tick("2.00", "6.7", "3.15"),
    Tick("0.00", "2.3", "3.4"),
    Tick("0.67", "2.3", "4.74"),
    Tick("1.34", "2.3", "6.08"),
    Tick("2.00", "2.3", "7.4"),
    Line("newpath"),
    Line("1 setlinewidth"),
};

constexpr PageElement kFeMgMnPage[] = {
    Line("newpath"),
    Line("1 1 scale"),
    Path("(3.25, 2.2) - (3.25, 4.7) - (5.75, 4.7) - (5.75, 2.2)"),
    Line("closepath"),
    Line("stroke"),
    Path("(2.25, 6.3) - (2.25, 8.8) - (6.75, 8.8) - (6.75, 6.3)"),
    Line("closepath"),
    Line("stroke"),
    Path("(4.5, 6.3) - (4.5, 8.8)"),
    Path("(2.25, 6.55) - (6.75, 6.55)"),
    Path("(2.25, 8.55) - (6.75, 8.55)"),
    Line("stroke"),
    Path("(3.25, 2.95) - (5.75, 2.95)"),
    Path("(3.25, 3.95) - (5.75, 3.95)"),
    Line("stroke"),
    Label("Fe-Mg-Mn AMPHIBOLES", "4.4", "9.5"),
    Label("ORTHORHOMBIC", "4.5", "9.0"),
    Label("MONOCLINIC", "4.5", "4.9"),
    Tick("Si", "4.4", "5.5"),
    Tick("6.0", "6.55", "5.9"),
    Tick("7.0", "4.3", "5.9"),
    Tick("8.0", "2.05", "5.9"),
    Tick("1.0", "1.75", "8.7"),
    Tick("0.9", "1.75", "8.45"),
    Tick("0.1", "1.75", "6.5"),
    Tick("0.0", "1.75", "6.2"),
    Tick("1.0", "2.75", "4.6"),
    Tick("0.7", "2.75", "3.85"),
    Tick("0.3", "2.75", "2.85"),
    Tick("0.0", "2.75", "2.1"),
    RotatedTitle("1.6", "7.55"),
    RotatedTitle("2.6", "3.45"),
    Line("newpath"),
    Line("1 setlinewidth"),
};

constexpr PageElement kCalcicPage1[] = {
    Line("newpath"),
    Line("1 1 scale"),
    Path("(2.25, 2.2) - (2.25, 4.7) - (6.75, 4.7) - (6.75, 2.2)"),
    Line("closepath"),
    Line("stroke"),
    Path("(2.25, 6.3) - (2.25, 8.8) - (6.75, 8.8) - (6.75, 6.3)"),
    Line("closepath"),
    Line("stroke"),
    Path("(2.25, 7.55) - (6.75, 7.55)"),
    Path("(2.25, 8.55) - (3.75, 8.55)"),
    Path("(3.25, 6.3) - (3.25, 8.8)"),
    Path("(3.75, 6.3) - (3.75, 8.8)"),
    Path("(5.25, 6.3) - (5.25, 8.8)"),
    Path("(5.75, 6.3) - (5.75, 8.8)"),
    Line("stroke"),
    Path("(2.25, 3.45) - (5.25, 3.45)"),
    Path("(5.25, 3.95) - (6.75, 3.95)"),
    Path("(5.25, 2.95) - (6.75, 2.95)"),
    Path("(3.75, 2.2) - (3.75, 4.7)"),
    Path("(4.75, 2.2) - (4.75, 4.7)"),
    Path("(5.25, 2.2) - (5.25, 4.7)"),
    Path("(5.75, 2.2) - (5.75, 4.7)"),
    Line("stroke"),
    Label("CALCIC AMPHIBOLES", "4.4", "9.5"),
    Label("Na]A+K]A<0.50   Ti<0.50", "4.5", "9.0"),
    Label("Na]A+K]A>=0.50   Ti<0.50", "4.5", "4.9"),
    Tick("Si", "4.4", "1.4"),
    Tick("Si", "4.4", "5.5"),
    Tick("5.75", "6.55", "5.9"),
    Tick("6.25", "5.55", "5.9"),
    Tick("6.50", "5.00", "5.9"),
    Tick("7.25", "3.55", "5.9"),
    Tick("7.50", "3.0", "5.9"),
    Tick("8.00", "2.05", "5.9"),
    Tick("5.75", "6.55", "1.8"),
    Tick("6.25", "5.6", "1.8"),
    Tick("6.50", "5.05", "1.8"),
    Tick("6.75", "4.5", "1.8"),
    Tick("7.25", "3.55", "1.8"),
    Tick("8.00", "2.05", "1.8"),
    Tick("1.0", "1.75", "8.7"),
    Tick("0.9", "1.75", "8.45"),
    Tick("0.5", "1.75", "7.45"),
    Tick("0.0", "1.75", "6.3"),
    Tick("1.0", "1.75", "4.6"),
    Tick("0.7", "1.75", "3.85"),
    Tick("0.5", "1.75", "3.35"),
    Tick("0.3", "1.75", "2.85"),
    Tick("0.0", "1.75", "2.1"),
    RotatedTitle("1.6", "7.55"),
    RotatedTitle("1.6", "3.45"),
    Line("newpath"),
    Line("1 setlinewidth"),
};

constexpr PageElement kCalcicPage2[] = {
    Line("newpath"),
    Line("1 1 scale"),
    Path("(5.25, 2.2) - (5.25, 4.7) - (6.75, 4.7) - (6.75, 2.2)"),
    Line("closepath"),
    Line("stroke"),
    Path("(2.25, 6.3) - (2.25, 8.8) - (6.75, 8.8) - (6.75, 6.3)"),
    Line("closepath"),
    Line("stroke"),
    Path("(2.25, 7.55) - (5.25, 7.55)"),
    Path("(3.75, 6.3) - (3.75, 8.8)"),
    Path("(4.75, 6.3) - (4.75, 8.8)"),
    Path("(5.25, 6.3) - (5.25, 8.8)"),
    Path("(5.25, 8.05) - (6.75, 8.05)"),
    Path("(5.25, 7.05) - (6.75, 7.05)"),
    Line("stroke"),
    Path("(5.25, 3.45) - (6.75, 3.45)"),
    Line("stroke"),
    Label("CALCIC AMPHIBOLES", "4.4", "9.5"),
    Label("Na]A+K]A>=0.50  Ti<0.50  Fe[3[+>Al", "4.5", "9.0"),
    Label("Ti>=0.50", "4.5", "4.9"),
    Tick("Si", "5.9", "1.4"),
    Tick("Si", "4.4", "5.5"),
    Tick("5.75", "6.55", "5.9"),
    Tick("6.50", "5.05", "5.9"),
    Tick("6.75", "4.55", "5.9"),
    Tick("7.25", "3.55", "5.9"),
    Tick("8.00", "2.05", "5.9"),
    Tick("5.75", "6.55", "1.8"),
    Tick("6.50", "5.05", "1.8"),
    Tick("1.0", "1.75", "8.7"),
    Tick("0.7", "1.75", "7.95"),
    Tick("0.5", "1.75", "7.45"),
    Tick("0.3", "1.75", "6.95"),
    Tick("0.0", "1.75", "6.3"),
    Tick("1.0", "4.75", "4.6"),
    Tick("0.5", "4.75", "3.35"),
    Tick("0.0", "4.75", "2.1"),
    RotatedTitle("1.6", "7.55"),
    RotatedTitle("4.65", "3.45"),
    Line("newpath"),
    Line("1 setlinewidth"),
};

constexpr PageElement kSodicCalcicPage[] = {
    Line("newpath"),
    Line("1 1 scale"),
    Path("(2.25, 2.2) - (2.25, 4.7) - (6.75, 4.7) - (6.75, 2.2)"),
    Line("closepath"),
    Line("stroke"),
    Path("(2.25, 6.3) - (2.25, 8.8) - (6.75, 8.8) - (6.75, 6.3)"),
    Line("closepath"),
    Line("stroke"),
    Path("(2.25, 3.45) - (6.75, 3.45)"),
    Path("(2.25, 7.55) - (6.75, 7.55)"),
    Path("(5.46, 2.2) - (5.46, 4.7)"),
    Path("(3.32, 2.2) - (3.32, 4.7)"),
    Line("stroke"),
    Path("(5.46, 6.3) - (5.46, 8.8)"),
    Path("(3.32, 6.3) - (3.32, 8.8)"),
    Line("stroke"),
    Label("SODIC-CALCIC AMPHIBOLES", "4.4", "9.5"),
    Label("Na]A+K]A<0.50", "4.5", "9.0"),
    Label("Na]A+K]A>=0.50", "4.5", "4.9"),
    Tick("Si", "4.4", "1.4"),
    Tick("Si", "4.4", "5.5"),
    Tick("5.9", "6.55", "5.9"),
    Tick("6.5", "5.36", "5.9"),
    Tick("7.5", "3.12", "5.9"),
    Tick("8.0", "2.05", "5.9"),
    Tick("5.9", "6.55", "1.8"),
    Tick("6.5", "5.36", "1.8"),
    Tick("7.5", "3.12", "1.8"),
    Tick("8.0", "2.05", "1.8"),
    Tick("1.0", "1.75", "8.7"),
    Tick("0.5", "1.75", "7.45"),
    Tick("0.0", "1.75", "6.3"),
    Tick("1.0", "1.75", "4.6"),
    Tick("0.5", "1.75", "3.35"),
    Tick("0.0", "1.75", "2.1"),
    RotatedTitle("1.6", "7.55"),
    RotatedTitle("1.6", "3.45"),
    Line("newpath"),
    Line("1 setlinewidth"),
};

constexpr PageElement kAlkaliPage[] = {
    Line("newpath"),
    Line("1 1 scale"),
    Path("(2.25, 2.2) - (2.25, 4.7) - (6.75, 4.7) - (6.75, 2.2)"),
    Line("closepath"),
    Line("stroke"),
    Path("(2.25, 6.3) - (2.25, 8.8) - (6.75, 8.8) - (6.75, 6.3)"),
    Line("closepath"),
    Line("stroke"),
    Path("(2.25, 3.45) - (3.6, 3.45)"),
    Path("(5.4, 3.45) - (6.75, 3.45)"),
    Path("(5.4, 2.2) - (5.4, 4.7)"),
    Path("(3.6, 2.2) - (3.6, 4.7)"),
    Line("stroke"),
    Path("(2.25, 7.55) - (6.75, 7.55)"),
    Path("(4.5, 6.3) - (4.5, 8.8)"),
    Line("stroke"),
    Label("ALKALI AMPHIBOLES", "4.4", "9.5"),
    Label("Na]A+K]A>=0.50", "4.5", "9.0"),
    Label("Na]A+K]A<0.50", "4.5", "4.9"),
    Label("Fe[3[+/Fe[3[++Al[V[I", "4.55", "1.4"),
    Label("Fe[3[+/Fe[3[++Al[V[I", "4.55", "5.5"),
    Tick("1.0", "6.55", "5.9"),
    Tick("0.5", "4.3", "5.9"),
    Tick("0.0", "2.05", "5.9"),
    Tick("1.0", "6.55", "1.8"),
    Tick("0.7", "5.2", "1.8"),
    Tick("0.3", "3.4", "1.8"),
    Tick("0.0", "2.05", "1.8"),
    Tick("0.0", "1.75", "8.7"),
    Tick("0.5", "1.75", "7.45"),
    Tick("1.0", "1.75", "6.3"),
    Tick("0.0", "1.75", "4.6"),
    Tick("0.5", "1.75", "3.35"),
    Tick("1.0", "1.75", "2.1"),
    RotatedTitle("1.6", "7.55"),
    RotatedTitle("1.6", "3.45"),
    Line("newpath"),
    Line("1 setlinewidth"),
};

constexpr std::span<const PageElement> kPages[] = {
    kGroupPage, kFeMgMnPage, kCalcicPage1, kCalcicPage2, kSodicCalcicPage, kAlkaliPage,
};

constexpr PageWindow Window(float left, float bottom, float right, float top, float width,
                            float height, float xMin, float xMax, float yMin, float yMax) {
  return {left, bottom, right, top, width, height, xMin, xMax, yMin, yMax};
}

constexpr PageWindow Upper(float xMin, float xMax, float yMin, float yMax) {
  return Window(2.25f, 6.3f, 6.75f, 8.8f, 4.5f, 2.5f, xMin, xMax, yMin, yMax);
}
constexpr PageWindow Lower(float xMin, float xMax, float yMin, float yMax) {
  return Window(2.25f, 2.2f, 6.75f, 4.7f, 4.5f, 2.5f, xMin, xMax, yMin, yMax);
}

// Page panels in the order of the screen panels: group, Fe-Mg-Mn upper and lower, and so on.
constexpr PagePanel kPagePanels[] = {
    {Window(3, 3.5f, 7, 7.5f, 4, 4, 0, 2, 0, 2), false},
    {Upper(8, 6, 0, 1), false},
    {Window(3.25f, 2.2f, 5.75f, 4.7f, 2.5f, 2.5f, 0, 1, 0, 1), true},
    {Upper(8, 5.75f, 0, 1), false},
    {Lower(8, 5.75f, 0, 1), false},
    {Upper(8, 5.75f, 0, 1), false},
    {Window(5.25f, 2.2f, 6.75f, 4.7f, 1.5f, 2.5f, 6.5f, 5.75f, 0, 1), false},
    {Upper(8, 5.9f, 0, 1), false},
    {Lower(8, 5.9f, 0, 1), false},
    {Upper(0, 1, 1, 0), false},
    {Lower(0, 1, 1, 0), false},
};

// The first panel of each page in kPagePanels, and one past the last page's.
constexpr std::size_t kFirstPanel[] = {0, 1, 3, 5, 7, 9, 11};

std::string PointLine(std::string_view x, std::string_view y, std::string_view op) {
  return std::string(x) + " inch " + std::string(y) + " inch " + std::string(op);
}

// "(x1, y1) - (x2, y2) - ...": a moveto line, then a lineto line for each further point.
void WritePath(PostScriptJob& job, std::string_view points) {
  bool first = true;
  for (std::size_t open = points.find('('); open != std::string_view::npos;
       open = points.find('(', open + 1)) {
    std::size_t comma = points.find(", ", open);
    std::size_t close = points.find(')', comma);
    job.push_back(PointLine(points.substr(open + 1, comma - open - 1),
                            points.substr(comma + 2, close - comma - 2),
                            first ? "moveto" : "lineto"));
    first = false;
  }
}

void WriteRotatedTitle(PostScriptJob& job, std::string_view a, std::string_view b) {
  job.push_back(PointLine(a, b, "translate"));
  job.emplace_back("90 rotate");
  job.emplace_back(" 0 inch 0 inch moveto");
  WriteLabel(job, "Mg/(Mg+Fe[2[+)", "0.0", "0.0");
  job.emplace_back("270 rotate");
  job.push_back(std::string(a) + " inch neg " + std::string(b) + " inch neg translate");
}

void WriteElement(PostScriptJob& job, const PageElement& element) {
  switch (element.kind) {
    case Kind::kLine:
      job.emplace_back(element.text);
      break;
    case Kind::kPath:
      WritePath(job, element.text);
      break;
    case Kind::kTick:
      job.push_back(PointLine(element.x, element.y, "moveto"));
      job.push_back("(" + std::string(element.text) + ") show");
      break;
    case Kind::kLabel:
      WriteLabel(job, element.text, element.x, element.y);
      break;
    case Kind::kRotatedTitle:
      WriteRotatedTitle(job, element.x, element.y);
      break;
  }
}

}  // namespace

std::span<const PagePanel> PagePanelsOfDiagram(int diagram) {
  if (diagram < 1 || diagram > kScreenDiagramCount) return {};
  std::size_t first = kFirstPanel[diagram - 1];
  return std::span<const PagePanel>(kPagePanels).subspan(first, kFirstPanel[diagram] - first);
}

void WritePage(PostScriptJob& job, int diagram) {
  if (diagram < 1 || diagram > kScreenDiagramCount) return;
  for (const PageElement& element : kPages[diagram - 1]) WriteElement(job, element);
}
