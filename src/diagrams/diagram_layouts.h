// SPDX-License-Identifier: MIT
#pragma once
// What each of the six screen diagrams draws: its lines and its texts, in drawing order.

#include <span>
#include <string_view>

struct DiagramLine {
  bool box;  // the outline of a rectangle; otherwise a segment
  int x1, y1, x2, y2;
};

struct DiagramText {
  int row, column;  // 1..25, 1..80
  std::string_view text;
};

struct DiagramLayout {
  std::span<const DiagramLine> lines;
  std::span<const DiagramText> texts;  // the waiting line follows the last
};

constexpr int kGroupDiagramNumber = 1;
constexpr int kScreenDiagramCount = 6;  // currentDiagram 1..6

// The layout of diagram 1..6 (the numbers of currentDiagram).
const DiagramLayout& LayoutOfDiagram(int diagram);

// Row 23, column 17 of every diagram once its texts are written.
inline constexpr int kWaitingRow = 23;
inline constexpr int kWaitingColumn = 17;
inline constexpr std::string_view kWaitingLine = "        PLEASE WAIT...PLOTTING DATA            ";
