// SPDX-License-Identifier: MIT
#pragma once
// The question after each diagram of the classify commands: print it as a screen picture
// (E), as a PostScript job (L), go on (any other key) or stop (Esc).

#include "diagrams/postscript_plot.h"

// Asks on row 23 of the diagram on show. E: the dump prompt; then the prompt is blanked and
// the screen as it then stands is printed as a picture before the next key. L: the
// PostScript job of the scope, then the continue prompt. Esc at any wait leaves 27 in
// shell.exitKey, which is otherwise untouched; the screen stays in graphics mode.
void PrinterChoice(PlotScope scope);
