// SPDX-License-Identifier: MIT
#pragma once
// For tests: an open data file in memory made of samples given as texts.

#include <string>
#include <vector>

#include "model/oxide_tables.h"
#include "model/sample_file.h"

using Samples = std::vector<std::vector<std::string>>;  // name, then the values from index 1

// Makes the samples the open file of the structure, with its tables loaded.
inline void LoadSamples(int structure, const Samples& samples) {
  LoadStructureTables(structure);
  sampleFile.structure = structure;
  sampleFile.fileOpen = true;
  sampleFile.sampleCount = static_cast<int>(samples.size());
  for (std::size_t s = 0; s < samples.size(); ++s) {
    SampleRecord& record = sampleFile.records[s + 1];
    record.name = samples[s][0];
    for (std::size_t v = 1; v < samples[s].size(); ++v) record.values[v] = samples[s][v];
  }
}
