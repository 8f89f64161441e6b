#pragma once
// Code page 437, the character set of every text inside the program.

#include <string>

namespace platform {

char32_t Cp437ToUnicode(unsigned char code);  // the glyph of every one of the 256 codes
int UnicodeToCp437(char32_t c);               // -1 when the character is not in code page 437
std::string Cp437ToUtf8(const std::string& text);
// Every byte as the glyph the PC shows for it, codes below 32 and 127 included.
std::string Cp437GlyphsToUtf8(const std::string& text);

}  // namespace platform
