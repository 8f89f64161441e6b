// SPDX-License-Identifier: MIT
#pragma once
// A data file's contents made the open file: the one step of the open dialog and the batch
// commands.

#include <string>

// Reads `bytes` into the records as the open data file `name`, with its structure's tables.
// A fault in the contents throws the reader's IoError and leaves no file open; the records
// are overwritten either way, so nothing counts as unsaved any more.
void LoadDataFile(const std::string& name, const std::string& bytes);

// True when `name` (upper-cased) leads to the open data file under any spelling: import and
// export never read or write it.
bool IsOpenDataFile(const std::string& name);
