// SPDX-License-Identifier: MIT
#pragma once
// Number fields of the printed tables, formatted by masks such as "  ##.###".

#include <string>
#include <string_view>

// Appends the mask (of 2 or 3 decimals) with its digit places filled by x: literal characters
// as they stand, x's exact value rounded to the mask's decimals (an exact half to even, as
// WriteExact2/3 give it) and right-aligned in the places, "0" before the point below 1, a minus
// sign taking one place. A number too wide for the places is written in full after a "%":
// "##.##" of 100 gives "%100.00".
void AppendMask(std::string& out, float x, std::string_view mask);
