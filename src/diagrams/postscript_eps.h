// SPDX-License-Identifier: MIT
#pragma once
// The PostScript job of a diagram as an Encapsulated PostScript file for LaTeX and drawing
// programs: the job's lines between an EPSF-3.0 header with the page's bounding box and the
// end of the file, without the job's final "quit".

#include "diagrams/postscript_primitives.h"

// The EPS file of `job`, the job that PostScriptPlotJob gives for diagram 1..6.
PostScriptJob EncapsulatedPostScript(const PostScriptJob& job, int diagram);
