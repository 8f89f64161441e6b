// SPDX-License-Identifier: MIT
#pragma once
// For tests: the fixture files of tests/data/ that hold an output byte for byte (screens, pictures,
// tables, exports, PostScript jobs).

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

// The bytes of tests/data/NAME, for a test that builds what it expects from part of a fixture
// that another test compares whole.
inline std::string FixtureBytes(const std::string& name) {
  std::ifstream in(std::string(KALDORIX_TEST_DATA) + "/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The bytes of tests/data/NAME, which the test compares with `current`, the output it made. With
// KALDORIX_UPDATE_FIXTURES=1 in the environment the file is first rewritten from `current`
// (review the change before committing it).
inline std::string Fixture(const std::string& name, const std::string& current) {
  const char* update = std::getenv("KALDORIX_UPDATE_FIXTURES");
  if (update != nullptr && std::string(update) == "1") {
    std::ofstream(std::string(KALDORIX_TEST_DATA) + "/" + name, std::ios::binary) << current;
  }
  return FixtureBytes(name);
}
