// SPDX-License-Identifier: MIT
#include "diagrams/postscript_eps.h"

#include <string>

namespace {

// What each page draws, in points with a margin of 4: its frames, labels and ticks as
// Ghostscript's bounding-box device measures them, which take in every symbol within the
// frames. Diagrams 1..6.
struct BoundingBox {
  int left, bottom, right, top;
};
constexpr BoundingBox kPageBoxes[] = {
    {},
    {107, 183, 500, 587},
    {93, 146, 501, 702},
    {93, 96, 510, 702},
    {93, 96, 510, 702},
    {93, 96, 500, 702},
    {93, 96, 501, 702},
};

}  // namespace

PostScriptJob EncapsulatedPostScript(const PostScriptJob& job, int diagram) {
  const BoundingBox& box = kPageBoxes[diagram];
  PostScriptJob eps = {
      "%!PS-Adobe-3.0 EPSF-3.0",
      "%%BoundingBox: " + std::to_string(box.left) + " " + std::to_string(box.bottom) + " " +
          std::to_string(box.right) + " " + std::to_string(box.top),
      "%%Creator: KALDORIX",
      "%%Pages: 1",
      "%%EndComments",
  };
  // "quit" would end the interpreter of the document the figure is placed in.
  for (const std::string& line : job)
    if (line != "quit") eps.push_back(line);
  eps.push_back("%%EOF");
  return eps;
}
