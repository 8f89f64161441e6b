// SPDX-License-Identifier: MIT
#pragma once
// Finding a sample by its name, and the "ENTER SAMPLE NUMBER" dialog of the one-sample
// commands.

#include <string>
#include <string_view>

#include "model/sample_file.h"

// Every character 32 to 254 but the double quote, which a data file cannot hold: the allowed
// characters of the sample-name fields.
extern const std::string_view kSampleNameChars;
constexpr int kSampleNameLength = 12;  // of the sample-name fields

extern bool sampleFound;        // result of the last FindSample
extern std::string lookupText;  // the dialog's field, kept from one use to the next

// The last of the file's records 1..sampleCount whose name, upper-cased, is the name
// upper-cased; 0 when none is.
int SampleNamed(const SampleFile& file, const std::string& name);

// SampleNamed in the open data file, for the commands on the current sample: a match becomes
// currentSample. Sets and returns sampleFound.
bool FindSample(const std::string& name);

// Asks for a sample name until one is found (shell.exitKey 13, currentSample set) or the
// user pressed Esc (shell.exitKey 27).
void AskSampleNumber();

void ResetSampleSearch();  // empty field, as at program start
