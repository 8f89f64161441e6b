// SPDX-License-Identifier: MIT
#pragma once
// The six screen diagrams: each drawing operation draws the empty diagram (frames, field
// boundaries, ticks, titles, the waiting line on row 23) on the 640 x 200 graphics screen and
// shows it; the caller plots the points and returns to text mode.

#include <cstdint>

// The number (1..6) of the diagram drawn last: 1 group, 2 Fe-Mg-Mn, 3 first Calcic, 4 second
// Calcic, 5 Sodic-Calcic, 6 Alkali; 0 before the first.
extern int16_t currentDiagram;

// Diagram 1..6, by its number.
void DrawDiagram(int diagram);

void DrawGroupDiagram();
void DrawFeMgMnDiagram();
void DrawCalcicDiagram1();
void DrawCalcicDiagram2();
void DrawSodicCalcicDiagram();
void DrawAlkaliDiagram();

void ResetDiagramState();  // currentDiagram 0, as at program start
