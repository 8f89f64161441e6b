// SPDX-License-Identifier: MIT
#include "diagrams/diagram_drawing.h"

#include <string>

#include "diagrams/diagram_layouts.h"
#include "diagrams/diagram_lines.h"
#include "platform/text_screen.h"
#include "screen/console.h"

int16_t currentDiagram = 0;

void DrawDiagram(int diagram) {
  currentDiagram = static_cast<int16_t>(diagram);
  // Setting the graphics mode gives an all-background screen, which is the clearing; the text
  // screen stays as it is for the return to text mode.
  platform::SetScreenMode(2);
  const DiagramLayout& layout = LayoutOfDiagram(diagram);
  for (const DiagramLine& line : layout.lines) {
    if (line.box)
      DrawBox(line.x1, line.y1, line.x2, line.y2);
    else
      DrawSegment(line.x1, line.y1, line.x2, line.y2);
  }
  for (const DiagramText& text : layout.texts)
    WriteAt(text.row, text.column, std::string(text.text));
  WriteAt(kWaitingRow, kWaitingColumn, std::string(kWaitingLine));
  platform::Present();
}

void DrawGroupDiagram() { DrawDiagram(1); }
void DrawFeMgMnDiagram() { DrawDiagram(2); }
void DrawCalcicDiagram1() { DrawDiagram(3); }
void DrawCalcicDiagram2() { DrawDiagram(4); }
void DrawSodicCalcicDiagram() { DrawDiagram(5); }
void DrawAlkaliDiagram() { DrawDiagram(6); }

void ResetDiagramState() { currentDiagram = 0; }
