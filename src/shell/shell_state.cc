#include "shell/shell_state.h"

#include "classify/classification_result.h"
#include "datafile/sample_file.h"
#include "formula/chosen_method.h"
#include "formula/oxide_tables.h"
#include "formula/structural_formula.h"
#include "shell/screen.h"

ShellState shell;

void ResetProgramState() {
  shell = ShellState{};
  ResetScreenState();
  ResetSampleFile();
  ResetStructureTables();
  ResetStructuralFormula();
  ResetChosenMethod();
  ResetClassificationState();
}
