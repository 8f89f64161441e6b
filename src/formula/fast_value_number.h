#pragma once
// ValueNumber of sample texts, quicker for the plain decimals that analyses consist of.

#include <string>

// The same 32-bit value as ValueNumber(text) for every text. Plain decimals of up to 15
// significant digits are converted directly; anything else goes to ValueNumber.
float FastValueNumber(const std::string& text);
