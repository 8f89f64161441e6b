// SPDX-License-Identifier: MIT
#pragma once
// Reading a data file: the structure number, then per sample a name and its value texts, field
// by field (quoted or not, one per line or comma-separated).

#include <cstddef>
#include <string>

#include "model/sample_file.h"

// The largest file a data file can be: its structure line and 300 samples of 15 fields, each of
// 255 characters between quotes, on a line of its own. Nothing past this is read.
constexpr std::size_t kMaxDataFileBytes = (1 + kMaxSamples * 15) * (255 + 2 + 2);

struct SampleFileContents {
  int structure;    // 1 or 2
  int sampleCount;  // 0..kMaxSamples
};

// Reads the file's bytes into file.records from index 1 on, in place: after a failure the
// records read so far are those of this file. Throws platform::IoError: kFormatError for a
// structure number other than 1 or 2 or a double quote inside an unquoted field, kReadPastEnd
// when the file ends inside a sample, in blanks after its last one, or is empty,
// kOtherFileError for a field of more than 255 characters or more than kMaxSamples samples.
// Whatever it accepts, SampleFileText writes back so that it reads the same. Only the records
// change; the caller sets the rest of `file`.
SampleFileContents ReadSampleFile(const std::string& bytes, SampleFile& file);
