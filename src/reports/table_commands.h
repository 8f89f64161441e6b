// SPDX-License-Identifier: MIT
#pragma once
// Menu entries 6 and 7: the formula tables of one sample or of every sample on the printer,
// as one print job. Run under the printer-error trap.

// "TABLE TO PRINTER (ONE SAMPLE)": the sample named in the "ENTER SAMPLE NUMBER" dialog;
// Esc there prints nothing.
void TableOneSample();

// "TABLE TO PRINTER (ALL SAMPLES)": every sample of the open file in file order.
void TableAllSamples();

// Prints the table of sample currentSample (the last EvaluateSample) as one page, with the
// "PRINTING : PLEASE WAIT" box on the screen.
void PrintFormulaTable();
