#pragma once
// The dialog that asks for a data file name and reads the whole file into memory.

// Asks until a file has been read (shell.exitKey 13, sampleFile.fileOpen true) or the user
// pressed Esc (shell.exitKey 27). The prompt asks to open a file first unless the menu entry
// is the open command itself.
void OpenDataFileDialog();
