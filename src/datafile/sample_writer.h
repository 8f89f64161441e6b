// SPDX-License-Identifier: MIT
#pragma once
// The bytes of a data file: the structure digit, then per sample its quoted name and quoted
// value texts, one per CR LF line.

#include <string>

#include "model/sample_file.h"

std::string SampleFileText(const SampleFile& file);
// The same with records 1 to lastRecord (at most kMaxSamples).
std::string SampleFileText(const SampleFile& file, int lastRecord);
