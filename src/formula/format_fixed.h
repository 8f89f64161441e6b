#pragma once
// Fixed-point texts of 32-bit values, without padding: "12.30", "-0.000".

#include <string>

// Text of x with exactly two decimals, half going to the even digit: "-12.30".
std::string FormatFixed2(float x);

// Text of x with exactly three decimals, half going to the even digit: "12.346".
std::string FormatFixed3(float x);

// The same texts appended to `out`, for writers of many numbers.
void AppendFixed2(std::string& out, float x);
void AppendFixed3(std::string& out, float x);
