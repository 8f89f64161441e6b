// SPDX-License-Identifier: MIT
#include "datafile/sample_search.h"

#include "model/sample_file.h"
#include "platform/codepage/upper_case.h"
#include "platform/keys.h"
#include "screen/console.h"
#include "screen/dialog.h"
#include "screen/line_edit.h"
#include "screen/shell_state.h"

namespace {

std::string NameChars() {
  std::string chars;
  for (int c = 32; c <= 254; ++c)
    if (c != '"') chars += static_cast<char>(c);
  return chars;
}

const std::string nameChars = NameChars();

}  // namespace

const std::string_view kSampleNameChars = nameChars;

bool sampleFound = false;
std::string lookupText;

int SampleNamed(const SampleFile& file, const std::string& name) {
  const std::string wanted = UpperCased(name);
  int found = 0;
  for (int i = 1; i <= file.sampleCount; ++i) {
    if (UpperCased(file.records[i].name) == wanted) found = i;
  }
  return found;
}

bool FindSample(const std::string& name) {
  const int found = SampleNamed(sampleFile, name);
  sampleFound = found != 0;
  if (sampleFound) currentSample = found;
  return sampleFound;
}

void AskSampleNumber() {
  DrawBoxShadow(kStandardBox);
  DrawDialogBox(kStandardBox);
  WriteAt(9, 40, "ENTER SAMPLE NUMBER");
  ShowPrompt(15, "     ENTER SAMPLE : ESC TO ABORT      ");
  for (;;) {
    shell.exitKey = LineEdit({.row = 12,
                              .column = 40,
                              .maxLength = kSampleNameLength,
                              .windowWidth = kSampleNameLength,
                              .allowedChars = kSampleNameChars},
                             lookupText)
                        .exitKey;
    if (shell.exitKey == kEsc) return;
    if (FindSample(lookupText)) return;
    ShowBoxError(kStandardBox, 46, "SAMPLE NOT FOUND");
  }
}

void ResetSampleSearch() {
  sampleFound = false;
  lookupText.clear();
}
