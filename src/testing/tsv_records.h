// SPDX-License-Identifier: MIT
#pragma once
// For tests: the records of a TSV output as rows of fields.

#include <sstream>
#include <string>
#include <vector>

using Record = std::vector<std::string>;

inline std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, separator)) parts.push_back(part);
  if (!text.empty() && text.back() == separator) parts.emplace_back();
  return parts;
}

// The TSV records of an output, its header left out.
inline std::vector<Record> Records(const std::string& tsv) {
  std::vector<Record> records;
  std::vector<std::string> lines = Split(tsv, '\n');
  for (std::size_t i = 1; i + 1 < lines.size(); ++i) records.push_back(Split(lines[i], '\t'));
  return records;
}
