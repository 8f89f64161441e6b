// SPDX-License-Identifier: MIT
#include "classify/calculation_state.h"

#include "classify/classification_result.h"
#include "formula/structural_formula.h"
#include "model/oxide_tables.h"
#include "model/sample_file.h"

void ResetCalculationState() {
  ResetSampleFile();
  ResetStructureTables();
  ResetStructuralFormula();
  ResetClassificationState();
}
