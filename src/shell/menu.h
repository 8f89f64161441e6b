// SPDX-License-Identifier: MIT
#pragma once
// The title screen with its menu of ten commands, and the menu loop.

#include <string>

constexpr int kMenuItemCount = 10;
constexpr int kMenuRowBase = 8;  // entry i is on row kMenuRowBase + i
constexpr int kMenuColumn = 16;
constexpr int kExitEntry = 10;

struct MenuState {
  int menuItemCount = kMenuItemCount;
  int menuRowBase = kMenuRowBase;
  int menuColumn = kMenuColumn;
  std::string entries[kMenuItemCount + 1];  // 1..10, each 31 characters
};
extern MenuState menu;

void InitMenu();
void DrawBackground();
void DrawTitleScreen();
void RunMainMenu();  // returns when entry 10 was chosen
void RefreshStatusLine();

// Start-up, title screen and menu loop; false when the display cannot do graphics.
bool RunProgram();
