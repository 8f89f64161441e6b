// SPDX-License-Identifier: MIT
#pragma once
// Samples that the user typed but that are not yet in the data file, kept when the program is
// ended from outside (a closed terminal, a signal) instead of being lost.

#include <string>

// What a recovery file holds.
struct RecoveryFile {
  std::string path;           // where it was written; "" when nothing was missing
  std::string newSampleName;  // the new sample it holds as far as it was typed, or ""
  // When every name was taken and nothing was written: which names, for the user.
  std::string namesTaken;
};

// When the samples in memory hold something that the data file does not (a value typed into
// a new sample in the editor counts, with the values typed so far and "*" for the rest), writes
// them as a complete data file beside it, named after it with ".SAVED", or ".SAVED1",
// ".SAVED2", ... ".SAVED999" when that exists, and last with ".SAVED-" and the process id
// (nothing is replaced, and the data file stays as it is). Throws platform::IoError naming
// the path it failed on.
RecoveryFile SaveRecoveryFile();
