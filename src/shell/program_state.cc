// SPDX-License-Identifier: MIT
#include "shell/program_state.h"

#include "classify/calculation_state.h"
#include "datafile/create_dialog.h"
#include "datafile/sample_search.h"
#include "diagrams/diagram_drawing.h"
#include "input/import_records.h"
#include "reports/chosen_method.h"
#include "reports/export_ascii.h"
#include "screen/console.h"
#include "screen/line_edit.h"
#include "screen/printer_trap.h"
#include "screen/shell_state.h"

ShellState shell;

void ResetProgramState() {
  shell = ShellState{};
  ResetScreenState();
  DisarmPrinterErrorTrap();
  overwriteMode = false;
  ResetCalculationState();
  ResetChosenMethod();
  ResetCreateDialog();
  ResetSampleSearch();
  ResetImport();
  ResetExport();
  ResetDiagramState();
}
