// SPDX-License-Identifier: MIT
#pragma once
// The look shared by all framed dialogs: box, shadow, prompt line, messages on the bottom
// frame line, and the three-row message boxes.

#include <string>

// A double-line box: rows top..bottom, `width` characters from column `left`.
struct DialogBox {
  int top;
  int left;
  int width;
  int bottom;
};

constexpr DialogBox kStandardBox{7, 36, 34, 14};  // open, sample number, method, export
constexpr DialogBox kCreateBox{7, 34, 40, 14};
constexpr DialogBox kImportBox{1, 35, 37, 16};

constexpr int kPromptRow = 23;

// The parts of a box's shadow that fall on the menu background, in the current attribute:
// one "░" left of the top row, and row 15 columns 52 to 63.
void DrawBoxShadow(const DialogBox& box);

// Frame and blank inside in attribute 0x0F, which stays current.
void DrawDialogBox(const DialogBox& box);

// Redraws the bottom frame line in the current attribute.
void DrawBottomLine(const DialogBox& box);

// Redraws the bottom frame line and writes `text` over it at `column`.
void ShowBoxMessage(const DialogBox& box, int column, const std::string& text);
// The same after a beep: the form of every error message.
void ShowBoxError(const DialogBox& box, int column, const std::string& text);

// The message of a failed file operation, as ShowBoxError shows it: "PATH NOT FOUND" for
// error numbers 75 and 76, "FORMAT ERROR" for 30, "DISK FULL" for 61, "FILE ERROR" otherwise.
void ShowFileFailure(const DialogBox& box, int number);

enum class Answer { kNo, kYes, kCancelled };

// The question before an existing file is replaced: after a beep "FILE ALREADY EXISTS" on the
// bottom frame line, `question` at row 13 from `column`, the Y/N prompt; then one key. Y or y
// gives kYes, Esc kCancelled (shell.exitKey 27), any other key kNo with the question removed.
Answer AskReplaceFile(const DialogBox& box, int column, const std::string& question);

// The answer to an "R...RETRY A...ABORT" question on the screen: true for R or r, false for
// any other key, Esc included.
bool WaitForRetryAnswer();

// Row 23 blanked with 78 blanks from column 1, in the current attribute.
void BlankPromptLine();
// Row 23 blanked, then `text` at `column`.
void ShowPrompt(int column, const std::string& text);

// The middle row of a message box: `inside` between two "║".
std::string BoxMiddleLine(const std::string& inside);

// A three-row box at rows 12 to 14 from `column` in attribute 0x70 around `inside`;
// attribute 0x07 afterwards.
void DrawBoxAround(const std::string& inside, int column = 24);

// A number as the screens show counts and error numbers: a blank, its digits, a blank (" 5 ").
std::string CountText(int number);

// A double frame line: left corner, width - 2 times fill, right corner.
std::string FrameLine(char left, char fill, char right, int width);

// Box characters of code page 437.
constexpr char kDoubleTopLeft = static_cast<char>(0xC9);      // ╔
constexpr char kDoubleTopRight = static_cast<char>(0xBB);     // ╗
constexpr char kDoubleBottomLeft = static_cast<char>(0xC8);   // ╚
constexpr char kDoubleBottomRight = static_cast<char>(0xBC);  // ╝
constexpr char kDoubleHorizontal = static_cast<char>(0xCD);   // ═
constexpr char kDoubleVertical = static_cast<char>(0xBA);     // ║
constexpr char kLightShade = static_cast<char>(0xB0);         // ░
constexpr char kMediumShade = static_cast<char>(0xB1);        // ▒
