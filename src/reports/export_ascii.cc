// SPDX-License-Identifier: MIT
#include "reports/export_ascii.h"

#include "datafile/load_data_file.h"
#include "model/sample_file.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "platform/outputs.h"
#include "reports/chosen_method.h"
#include "reports/export_text.h"
#include "screen/console.h"
#include "screen/dialog.h"
#include "screen/file_name_field.h"
#include "screen/shell_state.h"

std::string exportFileName;

namespace {

constexpr const char* kNamePrompt = "ENTER EXPORT FILENAME : ESC TO ABORT";

void DrawExportDialog() {
  DrawBoxShadow(kStandardBox);
  DrawDialogBox(kStandardBox);
  WriteAt(9, 40, "ENTER EXPORT FILENAME");
  WriteAt(10, 40, "E.G. B:\\KALDDAT.DAT");
  ShowPrompt(18, kNamePrompt);
}

// Asks whether the existing file may be replaced: true for Y, false for any other key, which
// clears the question; Esc also leaves 27 in shell.exitKey.
bool ConfirmOverwrite() {
  Answer answer = AskReplaceFile(kStandardBox, 40, "OVERWRITE THIS FILE Y OR N");
  if (answer == Answer::kNo) ShowPrompt(18, kNamePrompt);
  return answer == Answer::kYes;
}

// The name to write to, after the checks; empty after Esc (shell.exitKey 27).
std::string EnterExportName() {
  for (;;) {
    // Edited in a copy: a name typed and then abandoned with Esc is not the one entered last.
    std::string name = exportFileName;
    NameEntry entry = EnterFileName(12, 40, name, IsOpenDataFile);
    if (entry == NameEntry::kCancelled) return "";
    exportFileName = name;
    if (entry == NameEntry::kRefused) {
      ShowBoxError(kStandardBox, 44, "ILLEGAL FILENAME");
      continue;
    }
    // Not FileExists: writing would replace a hidden file all the same, so it is asked for too.
    if (!platform::RegularFileAt(exportFileName)) {
      ShowBoxMessage(kStandardBox, 46, "FILE NOT FOUND");
      return exportFileName;
    }
    if (ConfirmOverwrite()) return exportFileName;
    if (shell.exitKey == kEsc) return "";
  }
}

// Says that the export failed with `number` and waits for a key: the menu's screen restore
// would wipe the number at once. Laid out as the disk-full question, the number on the bare
// bottom line, where it covers no text.
void ShowExportFailure(int number) {
  DrawBottomLine(kStandardBox);
  WriteAt(14, 46, CountText(number));
  SetAttribute(kInverseAttribute);
  WriteAt(13, 38, "EXPORT FAILED : PRESS ANY KEY");
  ShowPrompt(18, "EXPORT FAILED : PRESS ANY KEY");
  WaitForKey();
}

// Writes the file beside the old one and renames it into place when it is complete, offering a
// retry from the first sample after a full disk. A failed or abandoned export leaves the old
// file as it was (or none).
void WriteExportFile(const std::string& name) {
  for (;;) {
    WriteAt(13, 37, std::string(30, ' '));
    const std::string rule(7, kDoubleHorizontal);
    ShowBoxMessage(kStandardBox, 38, rule + "EXPORTING FILE" + rule);
    WriteAt(kPromptRow, 18, "    EXPORTING FILE : PLEASE WAIT    ");
    try {
      platform::ReplaceFile(name, ExportText(chosenMethod));
      return;
    } catch (const platform::IoError& e) {
      if (e.number != platform::kDiskFull) {
        ShowExportFailure(e.number);
        return;
      }
      WriteAt(14, 46, CountText(e.number));
    }
    // Stays in effect for the retry, as on the screen the question was shown on.
    SetAttribute(kInverseAttribute);
    WriteAt(13, 38, "DISK FULL : R...RETRY A...ABORT");
    ShowPrompt(18, "DISK FULL : R...RETRY A...ABORT ");
    if (!WaitForRetryAnswer()) return;
    WriteAt(13, 38, std::string(31, ' '));
  }
}

}  // namespace

void ExportAscii() {
  DrawExportDialog();
  std::string name = EnterExportName();
  if (shell.exitKey == kEsc) return;
  WriteExportFile(name);
}

void ResetExport() { exportFileName.clear(); }
