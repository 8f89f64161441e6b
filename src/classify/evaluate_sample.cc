#include "classify/evaluate_sample.h"

#include "classify/classify_formula.h"
#include "formula/calculate_formula.h"
#include "formula/oxide_tables.h"

void EvaluateSample(int sample) {
  currentSample = sample;
  // The four runs read the same texts; reading them once gives the same numbers.
  const OxideWeights weights = ReadWeights(sampleFile.records[currentSample], OxideCount());
  const CationBasis basis = ComputeCationBasis(weights);
  for (int m = 1; m <= 4; ++m) CalculateFormulaFromWeights(weights, basis, m);
  for (int m = 1; m <= kMethodCount; ++m) ClassifyFormula(m);
}
