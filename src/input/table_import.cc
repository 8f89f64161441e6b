// SPDX-License-Identifier: MIT
#include "input/table_import.h"

#include "datafile/sample_search.h"
#include "platform/codepage/upper_case.h"

std::string UnstorableReason(const std::string& text) {
  constexpr std::size_t kMaxFieldLength = 255;  // what the data-file reader takes
  if (text.size() > kMaxFieldLength) return "more than 255 characters";
  for (char c : text) {
    if (c == '"') return "a double quote";
    if (c == '\r' || c == '\n') return "a line end";
    if (c == 26) return "a Ctrl-Z";
  }
  return "";
}

void ImportTableSample(const SampleRecord& sample, TableImport& import) {
  SampleRecord* target = nullptr;
  if (const int found = SampleNamed(sampleFile, sample.name)) {
    target = &sampleFile.records[found];
    ++import.replaced;
  } else if (sampleFile.sampleCount < kMaxSamples) {
    target = &sampleFile.records[++sampleFile.sampleCount];
    target->name = sample.name;
    ++import.appended;
  } else {
    import.refused.insert(UpperCased(sample.name));
    return;
  }
  for (int v = 1; v <= sampleFile.variableCount; ++v) target->values[v] = sample.values[v];
}
