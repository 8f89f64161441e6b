// SPDX-License-Identifier: MIT
#pragma once
// The name field of the dialogs that open or write files: open, create, export, import.

#include <string>

// True when the upper-cased name contains ".EXE" anywhere (also A.EXEC): the program never
// reads or writes a program file.
bool IsIllegalFileName(const std::string& name);

enum class NameEntry { kCancelled, kRefused, kEntered };

// Edits `name` in a field of 30 characters shown 26 wide at (row, column), attribute 0x70,
// every character allowed, until Enter or Esc; the ending key is left in shell.exitKey. Esc
// gives kCancelled with `name` as typed. Enter upper-cases `name`, then gives kRefused for an
// illegal name or one that `alsoRefused` refuses, else kEntered.
NameEntry EnterFileName(int row, int column, std::string& name,
                        bool (*alsoRefused)(const std::string&) = nullptr);
