// SPDX-License-Identifier: MIT
#include "classify/classification_result.h"

ClassificationRecord currentClassification;
std::array<ClassificationResult, kMethodCount + 1>& classification = currentClassification.results;
DiagramFlags& diagramsUsed = currentClassification.diagramsUsed;

void ResetClassification(ClassificationRecord& record) {
  for (ClassificationResult& result : record.results) result.diagramCode = kNoDiagram;
  record.diagramsUsed.fill(0);
}

void ResetClassification() { ResetClassification(currentClassification); }

void ResetClassificationState() { currentClassification = ClassificationRecord{}; }
