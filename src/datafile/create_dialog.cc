// SPDX-License-Identifier: MIT
#include "datafile/create_dialog.h"

#include "model/oxide_tables.h"
#include "model/sample_file.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "platform/outputs.h"
#include "platform/printer.h"
#include "screen/console.h"
#include "screen/dialog.h"
#include "screen/file_name_field.h"
#include "screen/shell_state.h"

std::string newFileName;

namespace {

void DrawCreateBox() {
  DrawBoxShadow(kCreateBox);
  DrawDialogBox(kCreateBox);
}

// 1 or 2 for the structure chosen, 0 after Esc.
int AskStructure() {
  DrawCreateBox();
  WriteAt(8, 36, "SELECT FILE STRUCTURE");
  WriteAt(10, 36, "A...SiO2,TiO2,Al2O3,Cr2O3,FeO,MnO");
  WriteAt(11, 36, "    MgO,CaO,Na2O,K2O,F,Cl,Total");
  WriteAt(12, 36, "B...SiO2,TiO2,Al2O3,Cr2O3,FeO,Fe2O3");
  WriteAt(13, 36, "    MnO,MgO,CaO,Na2O,K2O,F,Cl,Total");
  ShowPrompt(18, "SELECT A OR B : PRESS ESC TO CANCEL");
  for (;;) {
    int key = WaitForKey();
    if (key == kEsc) return 0;
    if (key == 'A' || key == 'a') return 1;
    if (key == 'B' || key == 'b') return 2;
    Beep();
  }
}

// True when the name may be written: no file there, or the user answered Y. Sets
// shell.exitKey to 27 when the user pressed Esc.
bool MayReplace() {
  // Not FileExists: a hidden file cannot be opened, but writing would replace it all the
  // same, so it is asked for too.
  if (!platform::RegularFileAt(newFileName)) return true;
  sampleFile.fileOpen = false;
  return AskReplaceFile(kCreateBox, 41, "REPLACE THIS FILE Y OR N") == Answer::kYes;
}

// Writes the one-line file; false after a failure, which is shown.
// Makes the new data file; false after a failure, which is shown. `stamp` describes it.
bool WriteNewFile(int structure, std::optional<platform::FileStamp>& stamp) {
  WriteAt(13, 41, std::string(31, ' '));
  const std::string rule(6, kDoubleHorizontal);
  WriteAt(14, 40, rule + "CREATING NEW FILE" + rule);
  ShowPrompt(20, "PLEASE WAIT CREATING A NEW FILE");
  try {
    // Written beside and renamed over an existing file, so a failed write replaces nothing.
    platform::ReplaceUnchangedFile(newFileName, std::to_string(structure) + "\r\n", stamp);
  } catch (const platform::IoError& e) {
    ShowFileFailure(kCreateBox, e.number);
    BlankPromptLine();
    return false;
  }
  return true;
}

}  // namespace

void CreateDataFileDialog() {
  int structure = AskStructure();
  if (structure == 0) {
    shell.exitKey = kEsc;
    return;
  }
  SetAttribute(kBrightAttribute);
  DrawCreateBox();
  WriteAt(9, 40, "ENTER NEW FILENAME");
  WriteAt(10, 40, "E.G. B:\\KALDDAT.DAT");
  for (;;) {
    ShowPrompt(14, "ENTER NEW KALDORIX FILENAME : ESC TO ABORT");
    NameEntry entry = EnterFileName(12, 40, newFileName);
    if (entry == NameEntry::kCancelled) return;
    if (entry == NameEntry::kRefused) {
      ShowBoxError(kCreateBox, 44, "ILLEGAL FILENAME");
      continue;
    }
    if (!MayReplace()) {
      if (shell.exitKey == kEsc) return;
      continue;
    }
    std::optional<platform::FileStamp> stamp;
    if (!WriteNewFile(structure, stamp)) continue;
    sampleFile.structure = structure;
    LoadStructureTables(structure);
    sampleFile.fileName = newFileName;
    platform::SetOpenDataFile(newFileName);
    sampleFile.sampleCount = 0;
    sampleFile.fileOpen = true;
    sampleFile.unsavedChanges = false;
    sampleFile.newSampleInEditor = false;
    sampleFile.diskStamp = stamp;
    shell.exitKey = kEnter;
    return;
  }
}

void ResetCreateDialog() { newFileName.clear(); }
