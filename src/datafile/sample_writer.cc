// SPDX-License-Identifier: MIT
#include "datafile/sample_writer.h"

namespace {

void AppendQuotedLine(std::string& out, const std::string& text) {
  out += '"';
  out += text;
  out += "\"\r\n";
}

}  // namespace

std::string SampleFileText(const SampleFile& file) {
  return SampleFileText(file, file.sampleCount);
}

std::string SampleFileText(const SampleFile& file, int lastRecord) {
  std::string out = std::to_string(file.structure) + "\r\n";
  int variableCount = VariableCountOf(file.structure);
  for (int i = 1; i <= lastRecord; ++i) {
    const SampleRecord& record = file.records[i];
    AppendQuotedLine(out, record.name);
    for (int v = 1; v <= variableCount; ++v) AppendQuotedLine(out, record.values[v]);
  }
  return out;
}
