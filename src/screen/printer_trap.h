// SPDX-License-Identifier: MIT
#pragma once
// The printer-error trap around the commands that print, and printing under it.

#include <string>

#include "platform/graphics.h"

// Thrown by the trap to abandon the running command; the menu's command runner catches it
// and goes on with its after-command step.
struct CommandAbandoned {};

// What the trap draws again before R does a failed step again: the screen that the step
// showed, which the "PRINTER ERROR" box covered; nothing to draw when null.
using RetryScreen = void (*)();

// Installs the trap; the menu calls it just before each command that prints, with the
// command's retry screen.
void ArmPrinterErrorTrap(RetryScreen retryScreen = nullptr);

// Removes the trap and drops a print job that the command left unfinished (what a job file
// received stays); part of the menu's after-command step.
void DisarmPrinterErrorTrap();

bool PrinterErrorTrapArmed();

// Printer output steps under the trap (printer.h says what each does). While the trap is
// armed a printer failure switches to text mode, beeps and shows the "PRINTER ERROR" box: R
// draws the retry screen and does the failed step again from its start, any other key throws
// CommandAbandoned. Unarmed, the
// IoError goes on to the caller. Nothing else is caught: the calculations raise nothing.
void PrintLine(const std::string& line);
void PrintPicture(const platform::Bitmap& bitmap);
void PrintPageEnd();
void FinishPrintJob();

// The "PRINTING : PLEASE WAIT" box of the table commands, rows 12 to 14 from column 24.
void ShowPleaseWaitBox();
