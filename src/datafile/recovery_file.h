#pragma once
// Samples that the user typed but that are not yet in the data file, kept when the program is
// ended from outside (a closed terminal, a signal) instead of being lost.

#include <string>

// When the samples in memory differ from the data file, writes them as a complete data file
// beside it, named after it with ".SAVED", or ".SAVED1", ".SAVED2", ... when that exists
// (nothing is replaced, and the data file stays as it is). Returns the path of the file
// written, "" when nothing was unsaved; throws platform::IoError naming the path it failed on.
std::string SaveRecoveryFile();
