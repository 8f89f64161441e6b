// SPDX-License-Identifier: MIT
#include <string>

#include "model/sample_file.h"
#include "screen/console.h"
#include "screen/dialog.h"
#include "screen/shell_state.h"
#include "shell/menu.h"

MenuState menu;

namespace {

constexpr char kTeeDown = static_cast<char>(0xD1);           // ╤
constexpr char kTeeUp = static_cast<char>(0xCF);             // ╧
constexpr char kSingleVertical = static_cast<char>(0xB3);    // │
constexpr char kTeeRight = static_cast<char>(0xC3);          // ├
constexpr char kSingleHorizontal = static_cast<char>(0xC4);  // ─
constexpr char kDoubleTeeLeft = static_cast<char>(0xB6);     // ╢
constexpr char kUpArrow = 24;
constexpr char kDownArrow = 25;

constexpr int kHeaderColumn = 30;
constexpr int kHeaderWidth = 46;
constexpr char kCreditLine[] = " AMPHIBOLE FORMULAE AND 1978 IMA NOMENCLATURE ";
static_assert(sizeof kCreditLine - 1 == kHeaderWidth);
constexpr int kStatusRow = 22;

const char* const kEntryTexts[kMenuItemCount + 1] = {
    "",
    "OPEN KALDORIX DATA FILE",
    "CREATE A NEW KALDORIX DATA FILE",
    "EDIT/ENTER DATA",
    "CLASSIFY ONE SAMPLE",
    "CLASSIFY ALL DATA (ONE METHOD)",
    "TABLE TO PRINTER (ONE SAMPLE)",
    "TABLE TO PRINTER (ALL SAMPLES)",
    "IMPORT FROM ASCII",
    "EXPORT TO ASCII (ONE METHOD)",
    "EXIT TO DOS",
};

std::string Repeat(char c, int count) { return std::string(static_cast<std::size_t>(count), c); }

// A menu frame row: the entry area, the narrow column with the arrows, the right edge.
std::string FrameRow(char left, char fill, char separator, char narrow, char right) {
  return left + Repeat(fill, 35) + separator + narrow + right;
}

// The header row with the text centred: rows 2 and 3 of the box.
std::string Centred(const std::string& text, int width) {
  int left = (width - static_cast<int>(text.size())) / 2;
  std::string row = Repeat(' ', left) + text;
  return row + Repeat(' ', width - static_cast<int>(row.size()));
}

}  // namespace

void InitMenu() {
  menu = MenuState{};
  shell.menuSelection = 1;
  for (int i = 1; i <= kMenuItemCount; ++i) {
    std::string text = kEntryTexts[i];
    menu.entries[i] = text + Repeat(' ', 31 - static_cast<int>(text.size()));
  }
}

void DrawBackground() {
  SetAttribute(kNormalAttribute);
  for (int row = 3; row <= 15; ++row) WriteAt(row, 3, Repeat(kMediumShade, 61));
  for (int row = 9; row <= 15; ++row) WriteAt(row, 12, std::string(1, kLightShade));
  for (int row = 3; row <= 5; ++row) WriteAt(row, 29, Repeat(kLightShade, 35));
}

void DrawTitleScreen() {
  SetAttribute(kBrightAttribute);
  const int frameColumn = 13;
  WriteAt(
      8, frameColumn,
      FrameRow(kDoubleTopLeft, kDoubleHorizontal, kTeeDown, kDoubleHorizontal, kDoubleTopRight));
  for (int row = 9; row <= 18; ++row) {
    bool separator = row == 10 || row == 17;
    WriteAt(row, frameColumn,
            separator ? FrameRow(kDoubleVertical, ' ', kTeeRight, kSingleHorizontal, kDoubleTeeLeft)
                      : FrameRow(kDoubleVertical, ' ', kSingleVertical, ' ', kDoubleVertical));
  }
  WriteAt(19, frameColumn,
          FrameRow(kDoubleBottomLeft, kDoubleHorizontal, kTeeUp, kDoubleHorizontal,
                   kDoubleBottomRight));
  WriteAt(9, 50, std::string(1, kUpArrow));
  WriteAt(18, 50, std::string(1, kDownArrow));
  for (int i = 1; i <= kMenuItemCount; ++i)
    WriteAt(menu.menuRowBase + i, menu.menuColumn, menu.entries[i]);

  SetAttribute(kInverseAttribute);
  std::string rule = " " + Repeat(kDoubleHorizontal, kHeaderWidth - 2) + " ";
  WriteAt(1, kHeaderColumn, rule);
  WriteAt(2, kHeaderColumn, Centred("KALDORIX", kHeaderWidth));
  WriteAt(3, kHeaderColumn, kCreditLine);
  WriteAt(4, kHeaderColumn, rule);

  const std::string bar(1, kDoubleVertical);
  WriteAt(kStatusRow, 1,
          bar + " FILE " + bar + Repeat(' ', 44) + bar + " CASES " + bar + Repeat(' ', 11) + bar);
  WriteAt(menu.menuRowBase + shell.menuSelection, menu.menuColumn,
          menu.entries[shell.menuSelection]);
  WriteAt(kStatusRow, 10, sampleFile.fileName);
  WriteAt(kStatusRow, 62, CountText(sampleFile.sampleCount));
  SetAttribute(kNormalAttribute);
  WriteAt(23, 20, "MAKE SELECTION AND PRESS RETURN");
}

void RefreshStatusLine() {
  SetAttribute(kInverseAttribute);
  WriteAt(kStatusRow, 10, Repeat(' ', 43));
  WriteAt(kStatusRow, 10, sampleFile.fileName);
  WriteAt(kStatusRow, 62, Repeat(' ', 11));
  WriteAt(kStatusRow, 62, CountText(sampleFile.sampleCount));
  SetAttribute(kNormalAttribute);
}
