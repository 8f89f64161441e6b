// SPDX-License-Identifier: MIT
#pragma once
// Reading UTF-8, the character set of everything outside the program: file names, terminals,
// import tables, the texts of JSON records.

#include <cstddef>
#include <optional>
#include <string_view>

namespace platform {

// The character of the well-formed UTF-8 sequence at text[i] (U+0000 to U+10FFFF in its
// shortest form, no surrogate), advancing i past it; nothing for a malformed one, and i stays.
std::optional<char32_t> NextUtf8Character(std::string_view text, std::size_t& i);

}  // namespace platform
