// SPDX-License-Identifier: MIT
#pragma once
// For tests and benchmarks: a table source over a text in memory, read from pos on.

#include <cstddef>
#include <string>

#include "input/table_reader.h"

inline TableSource TextSource(const std::string& text, std::size_t& pos) {
  TableSource source;
  source.read = [&text, &pos](char* buffer, std::size_t n) {
    std::size_t got = text.copy(buffer, n, pos);
    pos += got;
    return got;
  };
  source.rewind = [&pos]() { pos = 0; };
  source.forgetStart = []() {};
  return source;
}
