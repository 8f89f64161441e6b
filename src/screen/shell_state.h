// SPDX-License-Identifier: MIT
#pragma once
// What the shell keeps between commands.

// The exitKey of a command that stopped because the file holds its 300 samples: not a key,
// and neither 0 nor Esc.
constexpr int kFileFullExit = 300;

struct ShellState {
  int exitKey = 0;        // code of the key that ended the last dialog or field; 27 = cancelled
  bool modified = false;  // the sample editor stored something
  int menuSelection = 1;  // 1..10
};
extern ShellState shell;
