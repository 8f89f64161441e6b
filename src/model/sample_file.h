// SPDX-License-Identifier: MIT
#pragma once
// The one open data file in memory and the sample being worked on.

#include <array>
#include <optional>
#include <string>

#include "platform/files.h"

constexpr int kMaxSamples = 300;
constexpr int kMaxVariables = 14;

// One sample: its name and its value texts, indices 1..variableCount (the last is the total).
struct SampleRecord {
  std::string name;
  std::array<std::string, kMaxVariables + 1> values;  // index 0 unused
};

struct SampleFile {
  std::string fileName = "NONE";  // as typed, upper-cased
  bool fileOpen = false;
  int structure = 1;       // 1 = without Fe2O3 (13 variables), 2 = with Fe2O3 (14)
  int variableCount = 13;  // set with the structure's tables
  int sampleCount = 0;     // 0..kMaxSamples
  // The samples differ from the file on disk: the editor stored something not yet written,
  // or the last update failed or was abandoned, so the next update writes the file whether
  // or not anything new changed.
  bool unsavedChanges = false;
  // The editor is filling record sampleCount + 1: a new sample whose last field has not yet
  // been passed, so that it is not part of the file yet.
  bool newSampleInEditor = false;
  // The file on disk as it was read or last written: an update never replaces it once another
  // program has changed it.
  std::optional<platform::FileStamp> diskStamp;
  // Indices 1..kMaxSamples; records beyond sampleCount may hold stale samples of an earlier file.
  std::array<SampleRecord, kMaxSamples + 1> records;
};

extern SampleFile sampleFile;
extern int currentSample;  // index into sampleFile.records

// Number of variables of a structure: 13 for 1, 14 for 2.
int VariableCountOf(int structure);

// Leading decimal number of a value text (blanks skipped, sign, digits, point, exponent), read
// as a double (an infinity beyond its range); 0 for a text without one, such as "*" or "".
double LeadingNumber(const std::string& text);

// True when the text begins with a number as LeadingNumber reads it (after blanks): a value
// that was determined, unlike "*", "" or "n.d.".
bool HasLeadingNumber(const std::string& text);

// True when the whole text, without blanks around it, is one number as LeadingNumber reads
// it: "12", "-0.5", ".5", "1.2E1"; not "", "*", "1,2", "1e" or "0.5 %".
bool IsNumberText(const std::string& text);

// Numeric value of a value text stored as 32 bits; a number that does not fit a float counts
// as 0, like a text without a number.
float ValueNumber(const std::string& text);

void ResetSampleFile();  // back to the start state: no file, "NONE", 0 samples
