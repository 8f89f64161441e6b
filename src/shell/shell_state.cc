#include "shell/shell_state.h"

#include "datafile/sample_file.h"
#include "shell/screen.h"

ShellState shell;

void ResetProgramState() {
  shell = ShellState{};
  ResetScreenState();
  ResetSampleFile();
}
