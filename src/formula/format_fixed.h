#pragma once
// Fixed-point texts of 32-bit values, without padding: "12.30", "-0.000".

#include <string>

// Text of x with exactly two decimals, half going to the even digit: "-12.30".
std::string FormatFixed2(float x);

// Text of x with exactly three decimals, half going to the even digit: "12.346".
std::string FormatFixed3(float x);

// The longest text either formatter gives: sign, up to 39 digits (those of the largest float),
// point.
constexpr int kMaxFixedLength = 1 + 39 + 1;

// The same texts written at `out`, which has room for kMaxFixedLength characters, for writers
// of many numbers; each returns the end of what it wrote.
char* WriteFixed2(char* out, float x);
char* WriteFixed3(char* out, float x);
