// SPDX-License-Identifier: MIT
#pragma once
// One sample under all five methods: formulae and classifications.

#include "classify/classification_result.h"
#include "formula/formula_record.h"
#include "model/sample_file.h"

// Everything one sample's evaluation reads and writes beside its texts, so that samples can
// be evaluated on several threads at once, each in a record of its own.
struct Evaluation {
  FormulaRecord formula;
  ClassificationRecord classification;
};

// The sample's texts read once, its formula by methods 1, 2, 3 and 4 with the OxideTable of
// `structure` (column 5 follows as their by-product), and methods 1 to 5 classified; the
// DiagramsUsed flags of the classification record accumulate. Reads nothing program-wide.
void EvaluateSample(const SampleRecord& sample, int structure, FormulaRecord& formulaRecord,
                    ClassificationRecord& classificationRecord);
void EvaluateSample(const SampleRecord& sample, int structure, Evaluation& evaluation);

// Makes sample s (1..kMaxSamples) the currentSample and evaluates it with the loaded tables
// into currentFormula and currentClassification.
void EvaluateSample(int sample);

// The step of every all-samples pass: makes sample s current, calculates its formula by
// methods 1 to 4 and classifies `method` (1..5) only, which sets its DiagramsUsed flag.
void EvaluateSampleUnder(int sample, int method);
