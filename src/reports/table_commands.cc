// SPDX-License-Identifier: MIT
#include "reports/table_commands.h"

#include <string>
#include <vector>

#include "classify/classification_result.h"
#include "classify/evaluate_sample.h"
#include "datafile/sample_search.h"
#include "formula/formula_totals.h"
#include "model/sample_file.h"
#include "platform/keys.h"
#include "platform/printer.h"
#include "reports/formula_table.h"
#include "screen/printer_trap.h"
#include "screen/shell_state.h"

void TableOneSample() {
  AskSampleNumber();
  ResetClassification();
  if (shell.exitKey == kEsc) return;
  platform::BeginJob(platform::JobKind::kText);
  EvaluateSample(currentSample);
  PrintFormulaTable();
  FinishPrintJob();
}

void TableAllSamples() {
  ResetClassification();
  const int n = sampleFile.sampleCount;
  platform::BeginJob(platform::JobKind::kText);
  for (int s = 1; s <= n; ++s) {
    EvaluateSample(s);
    PrintFormulaTable();
  }
  FinishPrintJob();
}

void PrintFormulaTable() {
  ShowPleaseWaitBox();
  ComputeFormulaTotals();
  std::vector<std::string> lines;
  FormulaTableLines(lines);
  for (const std::string& line : lines) PrintLine(line);
  PrintPageEnd();
}
