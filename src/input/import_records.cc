// SPDX-License-Identifier: MIT
#include "input/import_records.h"

#include <memory>
#include <vector>

#include "datafile/sample_search.h"
#include "input/import_fields.h"
#include "platform/errors.h"

ImportMapping importMapping;

namespace {

[[noreturn]] void FormatError(const char* detail) {
  throw platform::IoError(platform::kFormatError, detail);
}

bool HoldsUnwritableByte(const std::string& field) {
  return field.find_first_of("\"\r\n\x1a") != std::string::npos;
}

// Reads one record of mapping.fieldCount fields into fields[1..]; the mapped ones are checked
// for bytes a data file cannot hold.
void ReadRecord(ImportFieldReader& reader, const ImportMapping& mapping, int variableCount,
                std::vector<std::string>& fields) {
  for (int j = 1; j <= mapping.fieldCount; ++j) {
    if (reader.AtEnd()) FormatError("import record cut short by the end of the file");
    fields[j] = reader.ReadField();
    if (fields[j].size() > kMaxImportFieldLength) FormatError("import field over 12 characters");
  }
  auto checkMapped = [&fields](int position) {
    if (position > 0 && HoldsUnwritableByte(fields[position]))
      FormatError("import field holds a quote, line end or Ctrl-Z");
  };
  checkMapped(mapping.namePosition);
  for (int i = 1; i <= variableCount; ++i) checkMapped(mapping.positions[i]);
}

ImportEnd StoreRecords(const std::string& bytes, const ImportMapping& mapping) {
  const int variableCount = sampleFile.variableCount;
  ImportFieldReader reader(bytes);
  std::vector<std::string> fields(kMaxImportFields + 1);  // 1-based; fields[0] stays empty
  while (!reader.AtEnd()) {
    ReadRecord(reader, mapping, variableCount, fields);
    const std::string& name = fields[mapping.namePosition];
    if (!FindSample(name)) {
      if (sampleFile.sampleCount >= kMaxSamples) return ImportEnd::kFileFull;
      currentSample = ++sampleFile.sampleCount;
      sampleFile.records[currentSample].name = name;
    }
    SampleRecord& target = sampleFile.records[currentSample];
    for (int i = 1; i <= variableCount; ++i) {
      int position = mapping.positions[i];
      target.values[i] = position > 0 ? fields[position] : "*";
    }
  }
  return ImportEnd::kComplete;
}

}  // namespace

ImportEnd ImportRecords(const std::string& bytes, const ImportMapping& mapping) {
  // A failed import must not leave half of itself behind for a later file update to write:
  // appended samples and replaced values alike go back to what they were.
  auto before = std::make_unique<SampleFile>(sampleFile);
  const int currentBefore = currentSample;
  try {
    return StoreRecords(bytes, mapping);
  } catch (...) {
    sampleFile = *before;
    currentSample = currentBefore;
    throw;
  }
}

void ResetImport() { importMapping = ImportMapping{}; }
