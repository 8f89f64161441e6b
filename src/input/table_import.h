// SPDX-License-Identifier: MIT
#pragma once
// The samples of a table into the data file in memory, with the interactive import's rules:
// a sample whose name matches one in the file (SampleNamed) replaces its values, any other is
// appended, and nothing is kept that the data file could not hold.

#include <set>
#include <string>

#include "model/sample_file.h"

// What makes a text unfit for a data file (a double quote, CR, LF, Ctrl-Z, or more than 255
// characters), or "" when it can be stored.
std::string UnstorableReason(const std::string& text);

struct TableImport {
  int replaced = 0;
  int appended = 0;
  std::set<std::string> refused;  // upper-cased names of new samples past kMaxSamples
};

// Stores one sample (name and value texts 1..sampleFile.variableCount, in code page 437) in
// sampleFile, or counts it in `import.refused` when the file is full. The caller has checked
// the texts with UnstorableReason.
void ImportTableSample(const SampleRecord& sample, TableImport& import);
