// SPDX-License-Identifier: MIT
#pragma once
// The bytes of an ASCII export: per sample its quoted name, its analysis, the three analysis
// totals and the 28 formula values of one method, one value per CR LF line.

#include <string>

#include "model/sample_file.h"

// The export of samples 1..sampleCount of `file` under `method` (1..5) with the OxideTable of
// `structure`. Reads and writes nothing program-wide.
std::string ExportText(const SampleFile& file, int structure, int method);

// The export of every sample in memory with the loaded structure tables. Leaves the last
// sample the currentSample, with its formula calculated, as the menu's commands expect.
std::string ExportText(int method);
