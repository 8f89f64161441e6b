// SPDX-License-Identifier: MIT
#include "screen/dialog.h"

#include "platform/errors.h"
#include "platform/keys.h"
#include "screen/console.h"
#include "screen/shell_state.h"

std::string CountText(int number) { return " " + std::to_string(number) + " "; }

std::string FrameLine(char left, char fill, char right, int width) {
  return left + std::string(static_cast<std::size_t>(width - 2), fill) + right;
}

void DrawBoxShadow(const DialogBox& box) {
  WriteAt(box.top, box.left - 1, std::string(1, kLightShade));
  WriteAt(15, 52, std::string(12, kLightShade));
}

void DrawDialogBox(const DialogBox& box) {
  SetAttribute(kBrightAttribute);
  WriteAt(box.top, box.left,
          FrameLine(kDoubleTopLeft, kDoubleHorizontal, kDoubleTopRight, box.width));
  for (int row = box.top + 1; row < box.bottom; ++row)
    WriteAt(row, box.left, FrameLine(kDoubleVertical, ' ', kDoubleVertical, box.width));
  DrawBottomLine(box);
}

void DrawBottomLine(const DialogBox& box) {
  WriteAt(box.bottom, box.left,
          FrameLine(kDoubleBottomLeft, kDoubleHorizontal, kDoubleBottomRight, box.width));
}

void ShowBoxMessage(const DialogBox& box, int column, const std::string& text) {
  DrawBottomLine(box);
  WriteAt(box.bottom, column, text);
}

void ShowBoxError(const DialogBox& box, int column, const std::string& text) {
  Beep();
  ShowBoxMessage(box, column, text);
}

void BlankPromptLine() { WriteAt(kPromptRow, 1, std::string(78, ' ')); }

void ShowPrompt(int column, const std::string& text) {
  BlankPromptLine();
  WriteAt(kPromptRow, column, text);
}

std::string BoxMiddleLine(const std::string& inside) {
  return kDoubleVertical + inside + kDoubleVertical;
}

void DrawBoxAround(const std::string& inside, int column) {
  int width = static_cast<int>(inside.size()) + 2;
  SetAttribute(kInverseAttribute);
  WriteAt(12, column, FrameLine(kDoubleTopLeft, kDoubleHorizontal, kDoubleTopRight, width));
  WriteAt(13, column, BoxMiddleLine(inside));
  WriteAt(14, column, FrameLine(kDoubleBottomLeft, kDoubleHorizontal, kDoubleBottomRight, width));
  SetAttribute(kNormalAttribute);
}

void ShowFileFailure(const DialogBox& box, int number) {
  switch (number) {
    case platform::kAccessError:
    case platform::kPathNotFound:
      ShowBoxError(box, 46, "PATH NOT FOUND");
      break;
    case platform::kFormatError:
      ShowBoxError(box, 47, "FORMAT ERROR");
      break;
    case platform::kDiskFull:
      ShowBoxError(box, 47, "DISK FULL");
      break;
    default:
      ShowBoxError(box, 48, "FILE ERROR");
      break;
  }
}

Answer AskReplaceFile(const DialogBox& box, int column, const std::string& question) {
  ShowBoxError(box, 43, "FILE ALREADY EXISTS");
  WriteAt(13, column, question);
  ShowPrompt(18, "SELECT Y OR N : PRESS ESC TO CANCEL");
  int key = WaitForKey();
  if (key == kEsc) {
    shell.exitKey = kEsc;
    return Answer::kCancelled;
  }
  if (key == 'Y' || key == 'y') return Answer::kYes;
  DrawBottomLine(box);
  WriteAt(13, column, std::string(28, ' '));
  return Answer::kNo;
}

bool WaitForRetryAnswer() {
  int key = WaitForKey();
  return key == 'R' || key == 'r';
}
