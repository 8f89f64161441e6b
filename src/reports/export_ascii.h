// SPDX-License-Identifier: MIT
#pragma once
// Menu entry 9 after the method dialog: every sample with its formula under chosenMethod to
// an ASCII file.

#include <string>

// The export file name entered last, the starting text of the next export's entry.
extern std::string exportFileName;

// The whole command: name entry with its checks, the overwrite question, the file with retry
// after a full disk. Esc leaves 27 in shell.exitKey. Changes nothing of the samples but
// currentSample.
void ExportAscii();

void ResetExport();  // no export name kept
