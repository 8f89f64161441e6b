// SPDX-License-Identifier: MIT
#pragma once
// Screen and keyboard services: text in colours at a position, screen rectangles, the
// cursor, the display check, the sounds and the key poll.

#include <cstdint>
#include <string>
#include <vector>

constexpr uint8_t kNormalAttribute = 0x07;   // light grey on black
constexpr uint8_t kBrightAttribute = 0x0F;   // menu, dialog boxes
constexpr uint8_t kInverseAttribute = 0x70;  // input fields, highlight, status line, messages

// Set once at start from the video mode in force.
struct DisplayInfo {
  int videoMode = 3;  // 7 for the monochrome adapter
};
extern DisplayInfo display;

struct CursorSettings {
  int row = 1;
  int column = 1;
  bool visible = false;
  int startLine = 0;
  int endLine = 0;
};
extern CursorSettings cursorSettings;

extern uint8_t currentAttribute;

void ResetScreenState();

// Attribute background * 16 + foreground; a background of 8..15 shows as its value - 8.
void SetColour(int foreground, int background);
void SetAttribute(uint8_t attribute);

// Writes the code page 437 text from (row, column) in the current attribute, clipped at
// column 80.
void WriteAt(int row, int column, const std::string& text);
void ClearScreen();  // blanks in the current attribute

// Copies rowCount x columnCount cells, row after row, into the two buffers.
void SaveScreenRect(int row, int column, int rowCount, int columnCount,
                    std::vector<uint8_t>& characters, std::vector<uint8_t>& attributes);
// Writes the buffers back cell by cell; the current attribute and the cursor stay.
void RestoreScreenRect(int row, int column, int rowCount, int columnCount,
                       const std::vector<uint8_t>& characters,
                       const std::vector<uint8_t>& attributes);

// Each argument -1 keeps its value. Visible 0 parks the cursor at row 44, which hides it.
void SetCursor(int row, int column, int visible, int startLine, int endLine);

void DetectDisplay();

int ReadKeyCode();  // 255 when no key is waiting; never blocks
int WaitForKey();   // the next key code, blocking in the system between polls

void Beep();        // the 800 Hz console bell
void ErrorClick();  // the two-tone click of a refused key
