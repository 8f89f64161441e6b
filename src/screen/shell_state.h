#pragma once
// What the shell keeps between commands.

struct ShellState {
  int exitKey = 0;        // code of the key that ended the last dialog or field; 27 = cancelled
  bool modified = false;  // the sample editor stored something
  int menuSelection = 1;  // 1..10
};
extern ShellState shell;
