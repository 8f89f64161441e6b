// SPDX-License-Identifier: MIT
#pragma once
// What each menu entry runs: one row per entry.

#include <array>

#include "screen/printer_trap.h"

// One entry's command and what the menu does around it.
struct MenuCommand {
  int entry;                          // 1..9
  void (*run)();                      // nothing runs when null
  bool needsFile;                     // a data file is opened first when none is
  bool printerTrap;                   // runs under the printer-error trap
  RetryScreen retryScreen = nullptr;  // drawn again when the trap does a failed step again
};

// The rows of entries 1 to 9, in entry order.
extern const std::array<MenuCommand, 9> kMenuCommands;

// Runs the command of entries 1..9; the menu has saved its screen and will restore it.
// A command abandoned at the printer-error trap ends with CommandAbandoned.
void RunMenuCommand(int entry);
