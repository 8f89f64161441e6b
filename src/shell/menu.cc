// SPDX-License-Identifier: MIT
#include "shell/menu.h"

#include <cstdint>
#include <vector>

#include "model/sample_file.h"
#include "platform/keys.h"
#include "platform/text_screen.h"
#include "screen/console.h"
#include "screen/printer_trap.h"
#include "screen/shell_state.h"
#include "shell/menu_commands.h"

namespace {

// The menu's one save area: rows 1 to 23, columns 1 to 79.
struct SaveArea {
  std::vector<uint8_t> characters;
  std::vector<uint8_t> attributes;
};
SaveArea saved;

void SaveMenuScreen() { SaveScreenRect(1, 1, 23, 79, saved.characters, saved.attributes); }
void RestoreMenuScreen() { RestoreScreenRect(1, 1, 23, 79, saved.characters, saved.attributes); }

void DrawEntry(int entry, uint8_t attribute) {
  SetAttribute(attribute);
  WriteAt(menu.menuRowBase + entry, menu.menuColumn, menu.entries[entry]);
}

void MoveHighlight(int to) {
  DrawEntry(shell.menuSelection, kBrightAttribute);
  shell.menuSelection = to;
  DrawEntry(shell.menuSelection, kInverseAttribute);
}

void EndProgramScreen() {
  SetAttribute(kNormalAttribute);
  ClearScreen();
  WriteAt(1, 1, "END OF KALDORIX");
}

void RunCommand(int entry) {
  SaveMenuScreen();
  try {
    RunMenuCommand(entry);
  } catch (const CommandAbandoned&) {
    // The trap's abort: the after-command step follows as after any command.
  }
  DisarmPrinterErrorTrap();
  shell.exitKey = 0;
  RestoreMenuScreen();
  RefreshStatusLine();
  SaveMenuScreen();
}

}  // namespace

void RunMainMenu() {
  ReadKeyCode();
  SaveMenuScreen();
  for (;;) {
    int key = WaitForKey();
    SetAttribute(kNormalAttribute);
    if (key == kUp) {
      MoveHighlight(shell.menuSelection > 1 ? shell.menuSelection - 1 : kMenuItemCount);
    } else if (key == kDown) {
      MoveHighlight(shell.menuSelection < kMenuItemCount ? shell.menuSelection + 1 : 1);
    } else if (key == kEnter) {
      if (shell.menuSelection == kExitEntry) {
        EndProgramScreen();
        return;
      }
      RunCommand(shell.menuSelection);
    }
  }
}

bool RunProgram() {
  DetectDisplay();
  SetAttribute(kNormalAttribute);
  ClearScreen();
  sampleFile.fileName = "NONE";
  sampleFile.sampleCount = 0;
  sampleFile.fileOpen = false;
  ClearScreen();
  bool graphics =
      platform::SetScreenMode(1) && platform::SetScreenMode(2) && platform::SetScreenMode(0);
  if (!graphics) {
    Beep();
    WriteAt(14, 10, "CRITICAL ERROR: GRAPHICS CARD MUST BE CGA COMPATIBLE");
    platform::SetScreenMode(0);
    return false;
  }
  InitMenu();
  DrawBackground();
  DrawTitleScreen();
  RunMainMenu();
  platform::SetScreenMode(0);
  return true;
}
