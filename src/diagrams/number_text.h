// SPDX-License-Identifier: MIT
#pragma once
// Numbers as the PostScript job writes them.

#include <string>

// The text of v: a blank or "-", then "0", the digits of a whole number, the fixed form of v
// rounded to 16 significant digits (".125", "4.4375", without leading 0 or trailing zeros),
// or below 0.1 the exponent form ("6.25E-002"). A value that is not finite gives "NaN" or
// "Inf" after the sign; no job ever receives one.
std::string NumberText(float v);
