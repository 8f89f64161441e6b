#pragma once
// What each menu entry runs.

// True for the entries that first make sure a data file is open.
bool EntryNeedsFile(int entry);

// True for the entries that run under the printer-error trap.
bool EntryPrints(int entry);

// Runs the command of entries 1..9; the menu has saved its screen and will restore it.
// A command abandoned at the printer-error trap ends with CommandAbandoned.
void RunMenuCommand(int entry);
