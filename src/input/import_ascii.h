// SPDX-License-Identifier: MIT
#pragma once
// Menu entry 8: samples from another program's ASCII file into the open data file.

#include <optional>
#include <string>

// The whole command: the mapping screen and its entries, then the import. On return
// shell.exitKey is 27 when nothing is to be saved (Esc, or a format error, after which memory
// is as before), 300 when the samples reached 300 (the user was told), otherwise 13.
void ImportAscii();

// The number typed into a count or position entry, rounded half to even, when it lies in
// low..high; the range is checked before the conversion, so "9E99" is refused like 201.
std::optional<int> EntryNumberIn(const std::string& text, int low, int high);
