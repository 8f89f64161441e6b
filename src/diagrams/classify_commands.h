// SPDX-License-Identifier: MIT
#pragma once
// Menu entries 4 and 5: the classification shown on the diagrams, with printing after each.

// "CLASSIFY ONE SAMPLE": the five methods of the sample chosen in "ENTER SAMPLE NUMBER",
// each with its own symbol, on the group diagram and then on each diagram one of them
// reached; Esc in the dialog or at a printer choice ends the command. Ends in text mode,
// waiting for a key when that return says the font is missing (see GraphicsFontAvailable).
void ClassifyOneSample();

// "CLASSIFY ALL DATA (ONE METHOD)": every sample under the method chosen in "SELECT METHOD",
// on the group diagram and each diagram a sample reached, recalculated for every pass.
void ClassifyAllSamples();
