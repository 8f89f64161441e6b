// SPDX-License-Identifier: MIT
#pragma once
// Reads a data file of tests/data/analyses into sampleFile for tests and benchmarks, with
// the structure's tables loaded. A plain reader of the files as they are written (structure
// line, then quoted lines), not the program's file reader.

#include <fstream>
#include <sstream>
#include <string>

#include "model/oxide_tables.h"
#include "model/sample_file.h"

// Loads the data file at path; false when it cannot be read or holds no sample.
inline bool LoadAnalysesFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string line;
  auto next = [&]() -> bool {
    if (!std::getline(in, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() >= 2 && line.front() == '"' && line.back() == '"') {
      line = line.substr(1, line.size() - 2);
    }
    return true;
  };
  if (!next()) return false;
  const int structure = std::stoi(line);
  ResetSampleFile();
  LoadStructureTables(structure);
  sampleFile.structure = structure;
  sampleFile.fileName = path.substr(path.rfind('/') + 1);
  sampleFile.fileOpen = true;
  int count = 0;
  while (count < kMaxSamples && next()) {
    SampleRecord& record = sampleFile.records[++count];
    record.name = line;
    for (int v = 1; v <= sampleFile.variableCount; ++v) {
      if (!next()) return false;
      record.values[v] = line;
    }
  }
  sampleFile.sampleCount = count;
  return count > 0;
}

// Loads KALDORIX_ANALYSES/<name> ("structure_a_1.dat").
inline bool LoadAnalyses(const std::string& name) {
  return LoadAnalysesFile(std::string(KALDORIX_ANALYSES) + "/" + name);
}

// The bytes of KALDORIX_ANALYSES/<name> cut after its first `samples` samples: a data file of
// that many real analyses.
inline std::string AnalysesFileBytes(const std::string& name, int samples) {
  std::ifstream in(std::string(KALDORIX_ANALYSES) + "/" + name, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  const std::string bytes = all.str();
  const int linesPerSample = bytes.empty() || bytes[0] == '1' ? 14 : 15;
  std::size_t end = 0;
  for (int line = 0; line < 1 + samples * linesPerSample; ++line) {
    std::size_t next = bytes.find('\n', end);
    if (next == std::string::npos) return bytes;
    end = next + 1;
  }
  return bytes.substr(0, end);
}
