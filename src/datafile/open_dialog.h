// SPDX-License-Identifier: MIT
#pragma once
// The dialog that asks for a data file name and reads the whole file into memory.

// The prompt line of the dialog: the open command's own, or the request of a command that
// needs a data file to open one first.
enum class OpenPrompt { kEnterName, kOpenFirst };

// Asks until a file has been read (shell.exitKey 13, sampleFile.fileOpen true) or the user
// pressed Esc (shell.exitKey 27).
void OpenDataFileDialog(OpenPrompt prompt);
