#include "shell/program_state.h"

#include "classify/classification_result.h"
#include "datafile/create_dialog.h"
#include "datafile/sample_search.h"
#include "diagrams/diagram_drawing.h"
#include "formula/chosen_method.h"
#include "formula/structural_formula.h"
#include "input/import_records.h"
#include "model/oxide_tables.h"
#include "model/sample_file.h"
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
  ResetSampleFile();
  ResetStructureTables();
  ResetStructuralFormula();
  ResetChosenMethod();
  ResetClassificationState();
  ResetCreateDialog();
  ResetSampleSearch();
  ResetImport();
  ResetExport();
  ResetDiagramState();
}
