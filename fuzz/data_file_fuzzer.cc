// SPDX-License-Identifier: MIT
// The data-file reader on any bytes: a file it accepts exports under every method, and what
// the writer makes of it reads back as the same samples, which the writer writes again
// byte for byte.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "datafile/sample_reader.h"
#include "datafile/sample_writer.h"
#include "fuzz_check.h"
#include "model/oxide_tables.h"
#include "model/sample_file.h"
#include "platform/errors.h"
#include "reports/export_text.h"

namespace {

bool SameSamples(const SampleFile& a, const SampleFile& b) {
  if (a.structure != b.structure || a.sampleCount != b.sampleCount) return false;
  for (int s = 1; s <= a.sampleCount; ++s) {
    if (a.records[s].name != b.records[s].name) return false;
    for (int v = 1; v <= a.variableCount; ++v)
      if (a.records[s].values[v] != b.records[s].values[v]) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  ResetSampleFile();
  SampleFileContents contents;
  try {
    contents = ReadSampleFile(bytes, sampleFile);
  } catch (const platform::IoError& e) {
    FUZZ_REQUIRE(e.number == platform::kFormatError || e.number == platform::kReadPastEnd ||
                     e.number == platform::kOtherFileError,
                 "a refused file carries a reader's error number");
    return 0;
  }
  FUZZ_REQUIRE(contents.structure == 1 || contents.structure == 2, "structure 1 or 2");
  FUZZ_REQUIRE(contents.sampleCount >= 0 && contents.sampleCount <= kMaxSamples,
               "at most 300 samples");
  sampleFile.structure = contents.structure;
  sampleFile.sampleCount = contents.sampleCount;
  sampleFile.fileOpen = true;
  LoadStructureTables(contents.structure);

  for (int method = 1; method <= 5; ++method) {
    std::string exported = ExportText(method);
    FUZZ_REQUIRE(contents.sampleCount > 0 || exported.empty(), "no samples, an empty export");
  }

  const std::string written = SampleFileText(sampleFile);
  static auto again = std::make_unique<SampleFile>();
  *again = SampleFile{};
  again->variableCount = sampleFile.variableCount;
  try {
    SampleFileContents reread = ReadSampleFile(written, *again);
    again->structure = reread.structure;
    again->sampleCount = reread.sampleCount;
  } catch (const platform::IoError&) {
    FUZZ_REQUIRE(false, "the written file reads back");
  }
  FUZZ_REQUIRE(SameSamples(sampleFile, *again), "the written file holds the same samples");
  FUZZ_REQUIRE(SampleFileText(*again) == written, "writing again gives the same bytes");
  return 0;
}
