// SPDX-License-Identifier: MIT
#pragma once
// Writing the samples in memory back to the open data file.

// Rewrites the file sampleFile.fileName from memory as one step: the old file stays intact
// until the new one is complete. A failure shows its error number; disk full offers a retry
// that writes the whole file anew. After a failure or an abandoned retry the samples stay
// in memory, marked unsaved (sampleFile.unsavedChanges). A file that another program changed
// since it was read or written is not replaced: the samples go to a recovery file beside it
// (SaveRecoveryFile), and the box says so.
void UpdateDataFile();
