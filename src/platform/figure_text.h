// SPDX-License-Identifier: MIT
#pragma once
// The labels' markup of a figure text split into runs of normal, superscript and subscript
// characters; both the PDF and PNG drawing and the SVG writer set the runs.

#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct FigureTextRun {
  enum class Shift { kNormal, kSuperscript, kSubscript } shift = Shift::kNormal;
  std::string text;  // UTF-8
};

// "Fe[2[+" gives "Fe" and the superscript "2+"; a marker applies to the next character
// (a whole UTF-8 sequence) only, and a marker at the end has no effect. A plain text is one
// normal run.
std::vector<FigureTextRun> FigureTextRuns(std::string_view markup, bool plain = false);

}  // namespace platform
