#pragma once
// What each menu entry runs.

// True for the entries that first make sure a data file is open.
bool EntryNeedsFile(int entry);

// Runs the command of entries 1..9; the menu has saved its screen and will restore it.
void RunMenuCommand(int entry);
