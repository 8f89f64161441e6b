// SPDX-License-Identifier: MIT
#include "platform/figure_text.h"

namespace platform {

std::vector<FigureTextRun> FigureTextRuns(std::string_view markup, bool plain) {
  std::vector<FigureTextRun> runs;
  if (plain) {
    if (!markup.empty()) runs.push_back({FigureTextRun::Shift::kNormal, std::string(markup)});
    return runs;
  }
  using Shift = FigureTextRun::Shift;
  Shift next = Shift::kNormal;
  for (std::size_t i = 0; i < markup.size();) {
    const char c = markup[i];
    if (c == '[' || c == ']') {
      next = c == '[' ? Shift::kSuperscript : Shift::kSubscript;
      ++i;
      continue;
    }
    std::size_t end = i + 1;
    while (end < markup.size() && (static_cast<unsigned char>(markup[end]) & 0xC0) == 0x80) ++end;
    if (runs.empty() || runs.back().shift != next) runs.push_back({next, ""});
    runs.back().text.append(markup.substr(i, end - i));
    next = Shift::kNormal;
    i = end;
  }
  return runs;
}

}  // namespace platform
