#pragma once
// Checks of the file names users type, shared by the dialogs that open or write files.

#include <string>

// True when the upper-cased name contains ".EXE" anywhere (also A.EXEC): the program never
// reads or writes a program file.
bool IsIllegalFileName(const std::string& name);
