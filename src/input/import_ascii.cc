// SPDX-License-Identifier: MIT
#include "input/import_ascii.h"

#include <cmath>

#include "datafile/load_data_file.h"
#include "input/import_records.h"
#include "model/oxide_tables.h"
#include "model/sample_file.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "screen/console.h"
#include "screen/dialog.h"
#include "screen/file_name_field.h"
#include "screen/line_edit.h"
#include "screen/shell_state.h"

namespace {

constexpr int kNumberLength = 4;
constexpr int kMessageRow = 14;
constexpr int kPositionColumn = 19;  // of the variable list
// Messages about a position stand right of its field (columns 47 to 50), which would
// otherwise cover them when the entry is repeated.
constexpr int kPositionMessageColumn = 52;

// Row 14 inside the frame: messages, and the label and field of the position entries.
void BlankMessageRow() {
  WriteAt(kMessageRow, kImportBox.left + 1, std::string(kImportBox.width - 2, ' '));
}
void BlankPositionMessage() {
  WriteAt(kMessageRow, kPositionMessageColumn,
          std::string(kImportBox.left + kImportBox.width - 1 - kPositionMessageColumn, ' '));
}

void ShowMessage(int column, const std::string& text) {
  BlankMessageRow();
  WriteAt(kMessageRow, column, text);
}

void ShowPosition(int variable, int position) {
  WriteAt(2 + variable, kPositionColumn, std::string(5, ' '));  // " 200 " at most
  WriteAt(2 + variable, kPositionColumn, CountText(position));
}

void DrawImportScreen() {
  DrawDialogBox(kImportBox);
  WriteAt(2, 37, "ENTER ASCII FILENAME");
  WriteAt(3, 37, "E.G. B:\\KALD.DAT");
  WriteAt(7, 37, "ENTER THE TOTAL NUMBER OF");
  WriteAt(8, 37, "VARIABLES IN THE ASCII FILE");
  WriteAt(12, 37, "ENTER POSITION NUMBER OF VARIABLE ");
  WriteAt(1, 3, "VARIABLE");
  WriteAt(1, 14, "POSITION NUMBER");
  SetAttribute(kNormalAttribute);
  for (int i = 1; i <= sampleFile.variableCount; ++i) {
    WriteAt(2 + i, 3, variableNames[i]);
    ShowPosition(i, importMapping.positions[i]);
  }
  WriteAt(18, 3, "Begin by entering the ASCII filename and the number of variables.");
  WriteAt(19, 3, "Then enter the position of each amphibole variable within the ASCII");
  WriteAt(20, 3, "file.  Only the amphibole variables are read from the ASCII file");
  WriteAt(21, 3, "and saved into the open amphibole file (any other data is ignored).");
}

// One number entry in the import's layout; false after Esc (shell.exitKey 27).
bool EditNumber(int row, int column, std::string& text) {
  shell.exitKey = LineEdit({row, column, kNumberLength, kNumberLength}, text).exitKey;
  return shell.exitKey != kEsc;
}

bool EnterImportFileName() {
  for (;;) {
    // Edited in a copy: a name abandoned with Esc is not remembered.
    std::string name = importMapping.fileName;
    NameEntry entry = EnterFileName(5, 37, name, IsOpenDataFile);
    if (entry == NameEntry::kCancelled) return false;
    importMapping.fileName = name;
    if (entry == NameEntry::kRefused) {
      Beep();
      ShowMessage(44, "ILLEGAL FILENAME");
    } else if (platform::FileExists(importMapping.fileName)) {
      BlankMessageRow();
      return true;
    } else {
      ShowMessage(46, "FILE NOT FOUND");
      Beep();
    }
  }
}

bool EnterFieldCount() {
  std::string text = importMapping.fieldCountText;
  for (;;) {
    if (!EditNumber(10, 37, text)) return false;
    if (std::optional<int> count = EntryNumberIn(text, 1, kMaxImportFields)) {
      importMapping.fieldCount = *count;
      importMapping.fieldCountText = text;
      BlankMessageRow();
      return true;
    }
    ShowMessage(46, "ERROR");
    Beep();
  }
}

// The entry at row 14 beside `label`, starting as "0", also again after a refused number.
std::optional<int> EnterPosition(const std::string& label) {
  BlankMessageRow();
  WriteAt(kMessageRow, 37, label);
  for (;;) {
    std::string text = "0";
    if (!EditNumber(kMessageRow, 47, text)) return std::nullopt;
    if (std::optional<int> position = EntryNumberIn(text, 0, importMapping.fieldCount)) {
      BlankPositionMessage();
      return position;
    }
    WriteAt(kMessageRow, kPositionMessageColumn, "ERROR");
    Beep();
  }
}

bool EnterPositions() {
  std::optional<int> namePosition = EnterPosition("SAMPLE$");
  if (!namePosition) return false;
  importMapping.namePosition = *namePosition;
  for (int i = 1; i <= sampleFile.variableCount; ++i) {
    std::optional<int> position = EnterPosition(variableNames[i]);
    if (!position) return false;
    importMapping.positions[i] = *position;
    ShowPosition(i, *position);
  }
  return true;
}

// A box of rows 12 to 14 from column 15 in attribute 0x70 around `text`, after a beep; waits
// for a key.
void ShowImportBox(const std::string& text) {
  Beep();
  std::string inside = text;
  inside.resize(45, ' ');  // 47 wide with its sides
  DrawBoxAround(inside, 15);
  WaitForKey();
}

void ReadImportFile() {
  try {
    std::string bytes = platform::ReadWholeFile(importMapping.fileName);
    if (ImportRecords(bytes, importMapping) == ImportEnd::kFileFull) {
      // The update that follows writes what was imported; the user learns why it stopped.
      shell.exitKey = kFileFullExit;
      ShowImportBox(" FILE FULL PRESS ANY KEY TO CONTINUE");
    }
  } catch (const platform::IoError&) {
    ShowImportBox(" FILE FORMAT ERROR PRESS ANY KEY TO CONTINUE ");
    shell.exitKey = kEsc;
  }
}

}  // namespace

std::optional<int> EntryNumberIn(const std::string& text, int low, int high) {
  // The default rounding mode sends halves to the even integer.
  double value = std::nearbyint(LeadingNumber(text));
  if (!(value >= low && value <= high)) return std::nullopt;
  return static_cast<int>(value);
}

void ImportAscii() {
  ClearScreen();
  DrawImportScreen();
  if (!EnterImportFileName() || !EnterFieldCount() || !EnterPositions()) return;
  ReadImportFile();
}
