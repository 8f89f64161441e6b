// SPDX-License-Identifier: MIT
#pragma once
// The command that writes a new, empty data file and makes it the open one.

#include <string>

// The name typed in the last create command, upper-cased; the next one starts with it.
extern std::string newFileName;

// Asks for the structure and the name (and before replacing a file), writes the file and
// opens it with 0 samples. Esc (shell.exitKey 27) or a failed write leaves the open file as
// it was, except that typing the name of an existing file has already closed it.
void CreateDataFileDialog();

void ResetCreateDialog();  // empty name field, as at program start
