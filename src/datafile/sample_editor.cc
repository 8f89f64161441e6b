// SPDX-License-Identifier: MIT
#include "datafile/sample_editor.h"

#include <string_view>

#include "datafile/sample_search.h"
#include "formula/format_fixed.h"
#include "formula/normalisation.h"
#include "model/oxide_tables.h"
#include "model/sample_file.h"
#include "platform/keys.h"
#include "screen/console.h"
#include "screen/dialog.h"
#include "screen/line_edit.h"
#include "screen/shell_state.h"

constexpr std::array<FieldPosition, kFieldCount + 1> FieldPositionTable() {
  std::array<FieldPosition, kFieldCount + 1> positions{};
  for (int p = 1; p <= kFieldCount; ++p) {
    positions[p].row = static_cast<int16_t>(4 + 2 * ((p - 1) / 3));
    positions[p].column = static_cast<int16_t>(3 + 22 * ((p - 1) % 3));
  }
  return positions;
}
const std::array<FieldPosition, kFieldCount + 1> kFieldPositions = FieldPositionTable();

namespace {

constexpr int kValueLength = 8;
constexpr int kValueOffset = 9;  // from a label to its value field
constexpr std::string_view kValueChars = ".1234567890*";

constexpr char kEnterSampleNo[] = "ENTER SAMPLE NO";
constexpr char kNewStatus[] = "            NEW";
constexpr char kFileFullStatus[] = "      FILE FULL";
constexpr char kEditStatus[] = "           EDIT";

// What the editor keeps from one sample to the next.
struct EditorState {
  std::string sampleNumberText;
  std::string editorStatus;
  // The sample prompt takes the exit keys of the last field edited: after the first sample
  // Up and Down end it too, which only repeats the prompt.
  std::string_view exitKeys = kEnterEscKeys;
};

int FieldRow(int variable) { return kFieldPositions[variable].row; }
int FieldColumn(int variable) { return kFieldPositions[variable].column + kValueOffset; }

void DrawDataScreen() {
  WriteAt(1, 1, "Amphibole data");
  WriteAt(1, 24, sampleFile.fileName);
  WriteAt(2, 1, "Sample");
  WriteAt(3, 1, FrameLine(kDoubleTopLeft, kDoubleHorizontal, kDoubleTopRight, 76));
  int previousRow = 0;
  for (int v = 1; v <= sampleFile.variableCount; ++v) {
    int row = kFieldPositions[v].row;
    if (row != previousRow) {
      WriteAt(row, 1, FrameLine(kDoubleVertical, ' ', kDoubleVertical, 76));
      WriteAt(row + 1, 1, FrameLine(kDoubleVertical, ' ', kDoubleVertical, 76));
      previousRow = row;
    }
    WriteAt(row, kFieldPositions[v].column, variableNames[v]);
  }
  WriteAt(previousRow + 1, 1,
          FrameLine(kDoubleBottomLeft, kDoubleHorizontal, kDoubleBottomRight, 76));
}

void BlankValueFields(uint8_t attribute) {
  SetAttribute(attribute);
  for (int v = 1; v <= sampleFile.variableCount; ++v)
    WriteAt(FieldRow(v), FieldColumn(v), std::string(kValueLength, ' '));
  SetAttribute(kNormalAttribute);
}

// Texts longer than the field (brought in by an import) show their first 8 characters.
void ShowValues(const SampleRecord& record) {
  BlankValueFields(kInverseAttribute);
  SetAttribute(kInverseAttribute);
  for (int v = 1; v <= sampleFile.variableCount; ++v)
    WriteAt(FieldRow(v), FieldColumn(v), record.values[v].substr(0, kValueLength));
  SetAttribute(kNormalAttribute);
}

// Walks through the value fields of currentSample. False when the user left the editor with
// Esc; true when the last field was passed.
bool EnterValues(EditorState& editor, bool newSample) {
  SampleRecord& record = sampleFile.records[currentSample];
  const int count = sampleFile.variableCount;
  WriteAt(1, 62, editor.editorStatus);
  editor.exitKeys = kUpDownEnterEscKeys;
  ShowPrompt(8, "ENTER VALUE AND PRESS RETURN : ESC TO EXIT AND UPDATE FILE");
  int fieldIndex = 1;
  while (fieldIndex <= count) {
    RecomputeTotal();
    std::string value = record.values[fieldIndex];
    LineEditResult entry = LineEdit({.row = FieldRow(fieldIndex),
                                     .column = FieldColumn(fieldIndex),
                                     .maxLength = kValueLength,
                                     .windowWidth = kValueLength,
                                     .allowedChars = kValueChars,
                                     .exitKeys = editor.exitKeys},
                                    value);
    shell.exitKey = entry.exitKey;
    if (shell.exitKey == kEsc) {
      sampleFile.newSampleInEditor = false;  // dropped
      return false;
    }
    // The total is always the computed one: what is typed into its field is not kept.
    if (entry.changed && fieldIndex < count) {
      record.values[fieldIndex] = value;
      shell.modified = true;
      sampleFile.unsavedChanges = true;
    }
    if (shell.exitKey == kUp) {
      if (fieldIndex > 1) --fieldIndex;
    } else {
      ++fieldIndex;
    }
  }
  if (newSample) {
    // Only now does the new sample belong to the file, and adding it is a change.
    sampleFile.newSampleInEditor = false;
    ++sampleFile.sampleCount;
    shell.modified = true;
    sampleFile.unsavedChanges = true;
  }
  return true;
}

}  // namespace

void RecomputeTotal() {
  const int count = sampleFile.variableCount;
  const bool newSample = currentSample > sampleFile.sampleCount;
  SampleRecord& record = sampleFile.records[currentSample];
  record.values[count] = FormatFixed2(OxideTotal(record, count - 1));
  int row = FieldRow(count);
  int column = FieldColumn(count);
  uint8_t saved = currentAttribute;
  if (newSample) {
    SetAttribute(kNormalAttribute);
    WriteAt(row, column, std::string(kValueLength + 1, ' '));
  } else {
    SetAttribute(kInverseAttribute);
    WriteAt(row, column, std::string(kValueLength, ' '));
  }
  WriteAt(row, column, record.values[count]);
  SetAttribute(saved);
}

void RunSampleEditor() {
  shell.modified = false;
  SetAttribute(kNormalAttribute);
  shell.exitKey = 0;
  EditorState editor;
  for (;;) {
    if (shell.exitKey == 0) {
      ClearScreen();
      DrawDataScreen();
      editor.editorStatus = kEnterSampleNo;
    }
    WriteAt(1, 62, editor.editorStatus);
    ShowPrompt(10, "   ENTER SAMPLE NUMBER : ESC TO EXIT AND UPDATE FILE      ");
    shell.exitKey = LineEdit({.row = 2,
                              .column = 10,
                              .maxLength = kSampleNameLength,
                              .windowWidth = kSampleNameLength,
                              .allowedChars = kSampleNameChars,
                              .exitKeys = editor.exitKeys},
                             editor.sampleNumberText)
                        .exitKey;
    if (shell.exitKey == kEsc) return;
    WriteAt(1, 62, std::string(15, ' '));
    SetAttribute(kInverseAttribute);
    WriteAt(1, 68, "SEARCHING");
    SetAttribute(kNormalAttribute);
    if (shell.exitKey != kEnter || editor.sampleNumberText.empty()) continue;

    bool newSample = !FindSample(editor.sampleNumberText);
    if (newSample) {
      BlankValueFields(kNormalAttribute);
      editor.editorStatus = kNewStatus;
      if (sampleFile.sampleCount >= kMaxSamples) {
        editor.editorStatus = kFileFullStatus;
        shell.exitKey = kFileFullExit;  // non-zero: the screen is not cleared
        continue;
      }
      currentSample = sampleFile.sampleCount + 1;
      SampleRecord& record = sampleFile.records[currentSample];
      record.name = editor.sampleNumberText;
      for (int v = 1; v <= sampleFile.variableCount; ++v) record.values[v] = "*";
      sampleFile.newSampleInEditor = true;
    } else {
      ShowValues(sampleFile.records[currentSample]);
      editor.editorStatus = kEditStatus;
    }
    if (!EnterValues(editor, newSample)) return;
    shell.exitKey = 0;
  }
}
