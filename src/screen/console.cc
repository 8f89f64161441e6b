// SPDX-License-Identifier: MIT
#include "screen/console.h"

#include "platform/keys.h"
#include "platform/sound.h"
#include "platform/text_screen.h"

DisplayInfo display;
CursorSettings cursorSettings;
uint8_t currentAttribute = kNormalAttribute;

namespace {

constexpr int kHiddenCursorRow = 44;

void ApplyCursor() {
  int row = cursorSettings.visible ? cursorSettings.row : kHiddenCursorRow;
  platform::PlaceCursor(row, cursorSettings.column, cursorSettings.startLine,
                        cursorSettings.endLine);
}

}  // namespace

void ResetScreenState() {
  display = DisplayInfo{};
  cursorSettings = CursorSettings{};
  currentAttribute = kNormalAttribute;
}

void SetColour(int foreground, int background) {
  currentAttribute = static_cast<uint8_t>((background & 7) * 16 + (foreground & 15));
}

void SetAttribute(uint8_t attribute) { currentAttribute = attribute; }

void WriteAt(int row, int column, const std::string& text) {
  if (row < 1 || row > platform::kRows) return;
  for (std::size_t i = 0; i < text.size(); ++i) {
    int c = column + static_cast<int>(i);
    if (c > platform::kColumns) break;
    if (c >= 1) platform::PutCell(row, c, {static_cast<uint8_t>(text[i]), currentAttribute});
  }
}

void ClearScreen() {
  for (int r = 1; r <= platform::kRows; ++r)
    for (int c = 1; c <= platform::kColumns; ++c) platform::PutCell(r, c, {' ', currentAttribute});
}

void SaveScreenRect(int row, int column, int rowCount, int columnCount,
                    std::vector<uint8_t>& characters, std::vector<uint8_t>& attributes) {
  characters.resize(static_cast<std::size_t>(rowCount * columnCount));
  attributes.resize(characters.size());
  std::size_t i = 0;
  for (int r = row; r < row + rowCount; ++r) {
    for (int c = column; c < column + columnCount; ++c, ++i) {
      platform::Cell cell = platform::GetCell(r, c);
      characters[i] = cell.character;
      attributes[i] = cell.attribute;
    }
  }
}

void RestoreScreenRect(int row, int column, int rowCount, int columnCount,
                       const std::vector<uint8_t>& characters,
                       const std::vector<uint8_t>& attributes) {
  std::size_t i = 0;
  for (int r = row; r < row + rowCount; ++r)
    for (int c = column; c < column + columnCount; ++c, ++i)
      platform::PutCell(r, c, {characters[i], attributes[i]});
}

void SetCursor(int row, int column, int visible, int startLine, int endLine) {
  if (row != -1) cursorSettings.row = row;
  if (column != -1) cursorSettings.column = column;
  if (visible != -1) cursorSettings.visible = visible != 0;
  if (startLine != -1) cursorSettings.startLine = startLine;
  if (endLine != -1) cursorSettings.endLine = endLine;
  ApplyCursor();
}

void DetectDisplay() { display.videoMode = platform::StartVideoMode(); }

int ReadKeyCode() { return platform::PollKey(); }

int WaitForKey() {
  for (;;) {
    int key = ReadKeyCode();
    if (key != platform::kNoKey) return key;
    platform::WaitForInput();
  }
}

void Beep() { platform::Play(platform::Sound::kBeep); }
void ErrorClick() { platform::Play(platform::Sound::kErrorClick); }
