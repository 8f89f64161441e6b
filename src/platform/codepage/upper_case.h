// SPDX-License-Identifier: MIT
#pragma once
// Upper-casing of names as the program compares and keeps them.

#include <string>

// The text with a..z made A..Z; every other byte, code page 437 letters included, stays.
inline std::string UpperCased(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}
