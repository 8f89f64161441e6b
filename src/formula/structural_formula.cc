#include "formula/structural_formula.h"

StructuralFormula structuralFormula;
float oxideTotal = 0;
float halogenCorrection = 0;
float correctedTotal = 0;

void ResetStructuralFormula() {
  structuralFormula = StructuralFormula{};
  oxideTotal = 0;
  halogenCorrection = 0;
  correctedTotal = 0;
}
