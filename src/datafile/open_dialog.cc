// SPDX-License-Identifier: MIT
#include "datafile/open_dialog.h"

#include <string>

#include "datafile/load_data_file.h"
#include "datafile/sample_reader.h"
#include "model/sample_file.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "screen/console.h"
#include "screen/dialog.h"
#include "screen/file_name_field.h"
#include "screen/shell_state.h"

namespace {

void DrawOpenDialog(OpenPrompt prompt) {
  DrawBoxShadow(kStandardBox);
  DrawDialogBox(kStandardBox);
  WriteAt(9, 40, "ENTER AMPHIBOLE FILENAME");
  WriteAt(10, 40, "E.G. B:\\KALDDAT.DAT");
  if (prompt == OpenPrompt::kEnterName)
    ShowPrompt(12, "ENTER KALDORIX DATA FILENAME : ESC TO ABORT");
  else
    ShowPrompt(11, "PLEASE OPEN KALDORIX DATA FILE FIRST : ESC TO ABORT");
}

// Reads the whole file and makes it the open one; false after a failure, which is shown and
// leaves no file open.
bool ReadDataFile(const std::string& name) {
  ShowPrompt(20, "PLEASE WAIT OPENING KALDORIX FILE");
  try {
    std::optional<platform::FileStamp> stamp;
    LoadDataFile(name, platform::ReadWholeFile(name, kMaxDataFileBytes,
                                               platform::ReadFrom::kRegularFile, &stamp));
    sampleFile.diskStamp = stamp;
  } catch (const platform::IoError& e) {
    ShowFileFailure(kStandardBox, e.number);
    BlankPromptLine();
    sampleFile.fileOpen = false;
    return false;
  }
  return true;
}

}  // namespace

void OpenDataFileDialog(OpenPrompt prompt) {
  DrawOpenDialog(prompt);
  std::string enteredName = sampleFile.fileName;
  for (;;) {
    NameEntry entry = EnterFileName(12, 40, enteredName);
    if (entry == NameEntry::kCancelled) return;
    if (entry == NameEntry::kRefused) {
      sampleFile.fileOpen = false;
      ShowBoxError(kStandardBox, 44, "ILLEGAL FILENAME");
      continue;
    }
    if (!platform::FileExists(enteredName)) {
      sampleFile.fileOpen = false;
      ShowBoxError(kStandardBox, 46, "FILE NOT FOUND");
      continue;
    }
    ShowBoxMessage(kStandardBox, 48, "FILE FOUND");
    if (ReadDataFile(enteredName)) {
      shell.exitKey = kEnter;
      return;
    }
  }
}
