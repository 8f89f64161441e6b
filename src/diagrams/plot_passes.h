// SPDX-License-Identifier: MIT
#pragma once
// The points that the classify commands plot on a drawn diagram, pass after pass; the screen
// is shown after each pass.

// Whether the classify commands show diagram 1..6 after what was classified since the last
// ResetClassification: the group diagram always, another when its DiagramsUsed flag is set.
bool DiagramReceivesPoints(int diagram);

// The five methods of the current sample (classified by EvaluateSample), each with its own
// symbol, as the one-sample command plots them on diagram 1..6.
void PlotOneSample(int diagram);

// Every sample of the open file calculated and classified again under `method` (1..5), as
// the all-samples command plots them on diagram 1..6; classifying sets DiagramsUsed.
void PlotAllSamples(int diagram, int method);
