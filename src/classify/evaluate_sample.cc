// SPDX-License-Identifier: MIT
#include "classify/evaluate_sample.h"

#include "classify/classify_formula.h"
#include "formula/calculate_formula.h"
#include "model/oxide_tables.h"

void EvaluateSample(const SampleRecord& sample, int structure, FormulaRecord& formulaRecord,
                    ClassificationRecord& classificationRecord) {
  ReadAnalysis(sample, structure, formulaRecord);
  CalculateAllMethods(formulaRecord);
  for (int m = 1; m <= kMethodCount; ++m) {
    ClassifyFormula(formulaRecord.formula.columns[m], classificationRecord.results[m],
                    classificationRecord.diagramsUsed);
  }
}

void EvaluateSample(const SampleRecord& sample, int structure, Evaluation& evaluation) {
  EvaluateSample(sample, structure, evaluation.formula, evaluation.classification);
}

void EvaluateSample(int sample) {
  if (sample < 1 || sample > kMaxSamples) return;  // no such record: nothing changes
  currentSample = sample;
  EvaluateSample(sampleFile.records[sample], tablesStructure, currentFormula,
                 currentClassification);
}

void EvaluateSampleUnder(int sample, int method) {
  currentSample = sample;
  for (int m = 1; m <= 4; ++m) CalculateFormula(m);
  ClassifyFormula(method);
}
