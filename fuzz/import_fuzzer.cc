// SPDX-License-Identifier: MIT
// The import on any file with a mapping taken from the input. Input: byte 0 the structure
// (bit 0) and the samples in memory before (bits 1-2: 3, 0, 299 or 300), byte 1 the field
// count (1..200, small counts likelier), byte 2 the name position, then one position per
// variable; the rest is the import file. A failed import leaves memory exactly as it was; an
// import that went through stores nothing a data file cannot hold, and the data file written
// from it reads back as the same samples.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "datafile/sample_reader.h"
#include "datafile/sample_writer.h"
#include "fuzz_check.h"
#include "input/import_records.h"
#include "model/oxide_tables.h"
#include "model/sample_file.h"
#include "platform/errors.h"

namespace {

constexpr std::size_t kHeaderBytes = 3 + kMaxVariables;

bool SameMemory(const SampleFile& a, const SampleFile& b) {
  if (a.sampleCount != b.sampleCount || a.structure != b.structure) return false;
  for (int s = 1; s <= kMaxSamples; ++s) {
    if (a.records[s].name != b.records[s].name) return false;
    for (int v = 1; v <= kMaxVariables; ++v)
      if (a.records[s].values[v] != b.records[s].values[v]) return false;
  }
  return true;
}

bool Writable(const std::string& text) {
  return text.find_first_of("\"\r\n\x1a") == std::string::npos;
}

// The open file before an import: samples whose names the import may meet again in other
// letter case. Made once per structure and count, since copying is most of a run's time.
const SampleFile& SamplesBefore(int structure, int count) {
  static std::unique_ptr<SampleFile> made[2][kMaxSamples + 1];
  std::unique_ptr<SampleFile>& file = made[structure - 1][count];
  if (!file) {
    file = std::make_unique<SampleFile>();
    file->structure = structure;
    file->variableCount = VariableCountOf(structure);
    file->fileOpen = true;
    file->sampleCount = count;
    for (int s = 1; s <= count; ++s) {
      SampleRecord& record = file->records[s];
      record.name =
          s <= 3 ? std::string(1, static_cast<char>('A' + s - 1)) : "S" + std::to_string(s);
      for (int v = 1; v <= file->variableCount; ++v) record.values[v] = std::to_string(v) + ".5";
    }
  }
  return *file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < kHeaderBytes) return 0;
  static const int kCounts[] = {3, 0, 299, 300};
  const int structure = 1 + (data[0] & 1);
  const SampleFile& before = SamplesBefore(structure, kCounts[(data[0] >> 1) & 3]);
  LoadStructureTables(structure);
  sampleFile = before;

  ImportMapping mapping;
  mapping.fieldCount = (data[1] & 0x80) ? 1 + data[1] % kMaxImportFields : 1 + data[1] % 20;
  mapping.namePosition = data[2] % (mapping.fieldCount + 1);
  for (int i = 1; i <= kMaxVariables; ++i)
    mapping.positions[i] = data[2 + i] % (mapping.fieldCount + 1);
  const std::string bytes(reinterpret_cast<const char*>(data) + kHeaderBytes, size - kHeaderBytes);

  currentSample = 7;
  try {
    ImportRecords(bytes, mapping);
  } catch (const platform::IoError& e) {
    FUZZ_REQUIRE(e.number == platform::kFormatError, "an import fails with a format error");
    FUZZ_REQUIRE(SameMemory(sampleFile, before), "a failed import leaves memory as it was");
    FUZZ_REQUIRE(currentSample == 7, "a failed import leaves currentSample as it was");
    return 0;
  }
  FUZZ_REQUIRE(sampleFile.sampleCount >= before.sampleCount, "an import removes no sample");
  FUZZ_REQUIRE(sampleFile.sampleCount <= kMaxSamples, "at most 300 samples");
  for (int s = 1; s <= sampleFile.sampleCount; ++s) {
    const SampleRecord& record = sampleFile.records[s];
    FUZZ_REQUIRE(Writable(record.name), "no stored name holds a quote, CR, LF or Ctrl-Z");
    for (int v = 1; v <= sampleFile.variableCount; ++v)
      FUZZ_REQUIRE(Writable(record.values[v]), "no stored value holds a quote, CR, LF or Ctrl-Z");
  }

  const std::string written = SampleFileText(sampleFile);
  static auto again = std::make_unique<SampleFile>();
  *again = SampleFile{};
  SampleFileContents reread{};
  try {
    reread = ReadSampleFile(written, *again);
  } catch (const platform::IoError&) {
    FUZZ_REQUIRE(false, "the data file written after an import reads back");
  }
  FUZZ_REQUIRE(reread.sampleCount == sampleFile.sampleCount, "the same number of samples");
  for (int s = 1; s <= sampleFile.sampleCount; ++s) {
    FUZZ_REQUIRE(again->records[s].name == sampleFile.records[s].name, "the same names");
    for (int v = 1; v <= sampleFile.variableCount; ++v)
      FUZZ_REQUIRE(again->records[s].values[v] == sampleFile.records[s].values[v],
                   "the same values");
  }
  return 0;
}
