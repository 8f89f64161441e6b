// SPDX-License-Identifier: MIT
#include "datafile/recovery_file.h"

#include "datafile/sample_writer.h"
#include "model/sample_file.h"
#include "platform/files.h"
#include "platform/outputs.h"

namespace {

constexpr int kMaxRecoveryNumber = 999;

// True when a value of the new sample in the editor was typed (the total is computed).
bool NewSampleTyped() {
  if (!sampleFile.newSampleInEditor) return false;
  const SampleRecord& record = sampleFile.records[sampleFile.sampleCount + 1];
  for (int v = 1; v < sampleFile.variableCount; ++v)
    if (record.values[v] != "*") return true;
  return false;
}

// True when the data file holds exactly these bytes.
bool DataFileHolds(const std::string& bytes) {
  try {
    return platform::ReadWholeFile(sampleFile.fileName, bytes.size()) == bytes;
  } catch (const platform::IoError&) {
    return false;
  }
}

}  // namespace

RecoveryFile SaveRecoveryFile() {
  if (!sampleFile.unsavedChanges) return {};
  RecoveryFile saved;
  int lastRecord = sampleFile.sampleCount;
  if (NewSampleTyped()) {
    ++lastRecord;
    saved.newSampleName = sampleFile.records[lastRecord].name;
  }
  const std::string bytes = SampleFileText(sampleFile, lastRecord);
  if (DataFileHolds(bytes)) return {};
  std::vector<std::string> names;
  for (int number = 0; number <= kMaxRecoveryNumber; ++number)
    names.push_back(sampleFile.fileName + ".SAVED" + (number == 0 ? "" : std::to_string(number)));
  if (std::optional<std::string> path =
          platform::CreateFirstFreeFile(sampleFile.fileName, names, bytes)) {
    saved.path = *path;
  } else {
    saved.namesTaken = platform::ResolveName(names.front()) + " to " +
                       platform::ResolveName(names.back()) + " and " +
                       platform::ResolveName(platform::WithProcessId(names.front()));
    saved.newSampleName.clear();
  }
  return saved;
}
