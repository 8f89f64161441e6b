#include "classify/evaluate_sample.h"

#include "classify/classify_formula.h"
#include "formula/calculate_formula.h"
#include "model/oxide_tables.h"

void EvaluateSample(int sample) {
  if (sample < 1 || sample > kMaxSamples) return;  // no such record: nothing changes
  currentSample = sample;
  // CalculateFormula for methods 1 to 4, with what the four runs share done once: reading
  // the texts, the 23-oxygen basis, the analysis totals and the mean column.
  const OxideWeights weights = ReadWeights(sampleFile.records[currentSample], OxideCount());
  const CationBasis basis = ComputeCationBasis(weights);
  SetAnalysisTotals(weights);
  for (int m = 1; m <= 4; ++m) AllocateMethod(basis, m);
  AverageMethods2And4();
  for (int m = 1; m <= kMethodCount; ++m) ClassifyFormula(m);
}
