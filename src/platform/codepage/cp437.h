// SPDX-License-Identifier: MIT
#pragma once
// Code page 437, the character set of every text inside the program.

#include <optional>
#include <string>

namespace platform {

char32_t Cp437ToUnicode(unsigned char code);  // the glyph of every one of the 256 codes
int UnicodeToCp437(char32_t c);               // -1 when the character is not in code page 437
std::string Cp437ToUtf8(const std::string& text);
// The code page 437 text of a UTF-8 text (bytes below 128 stay as they are); nothing when the
// text is not well-formed UTF-8 (overlong forms and surrogates are not) or holds a character
// outside code page 437.
std::optional<std::string> Utf8ToCp437(const std::string& text);
// Every byte as the glyph the PC shows for it, codes below 32 and 127 included.
std::string Cp437GlyphsToUtf8(const std::string& text);

}  // namespace platform
