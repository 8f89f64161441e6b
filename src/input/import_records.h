// SPDX-License-Identifier: MIT
#pragma once
// Samples from the records of an import file: a fixed number of fields per record, mapped to
// the sample name and the variables by position.

#include <array>
#include <string>

#include "model/sample_file.h"

constexpr int kMaxImportFields = 200;
constexpr int kMaxImportFieldLength = 12;

// The import mapping, kept from one import to the next.
struct ImportMapping {
  std::string fileName;        // the import file name last entered, upper-cased
  std::string fieldCountText;  // the field count last accepted, as typed
  int fieldCount = 0;          // fields per record, 1..kMaxImportFields
  int namePosition = 0;        // field of the sample name; 0 gives every record the empty name
  // Field of each variable 1..variableCount; 0: not in the file, stored as "*".
  std::array<int, kMaxVariables + 1> positions{};
};
extern ImportMapping importMapping;

enum class ImportEnd { kComplete, kFileFull };

// Stores the records of the import file's bytes in the samples in memory: a record whose name
// matches a sample (FindSample) replaces its values, any other is appended. Stops before the
// first new name that would be sample 301 (kFileFull). Positions must lie in
// 0..mapping.fieldCount. Throws platform::IoError(kFormatError) for a record cut short by the
// end of the file, a field over 12 characters, or a mapped field holding a double quote, CR,
// LF or Ctrl-Z (which the data file could not hold); the samples, their count and
// currentSample are then exactly as before.
ImportEnd ImportRecords(const std::string& bytes, const ImportMapping& mapping);

void ResetImport();  // the mapping of program start: no names, every position 0
