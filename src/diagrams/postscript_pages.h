// SPDX-License-Identifier: MIT
#pragma once
// The six PostScript diagram pages: the empty diagram of each screen diagram in inches, and
// the page panels that the symbols are written into.

#include <span>

#include "diagrams/postscript_primitives.h"

// A panel on the page; the conditions and the plotted values are those of the screen panel
// at the same place in PanelsOfDiagram (upper, then lower).
struct PagePanel {
  PageWindow window;
  bool monoclinic;  // the abscissa is fixed at 0.5, the middle of the box
};

// The panels of page 1..6 (the numbers of currentDiagram), upper before lower.
std::span<const PagePanel> PagePanelsOfDiagram(int diagram);

// The lines of the empty page of diagram 1..6 (the group, Fe-Mg-Mn, first and second
// Calcic, Sodic-Calcic and Alkali pages), from "newpath" to "1 setlinewidth".
void WritePage(PostScriptJob& job, int diagram);
