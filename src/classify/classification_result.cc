#include "classify/classification_result.h"

std::array<ClassificationResult, kMethodCount + 1> classification;
std::array<int16_t, kDiagramCount + 1> diagramsUsed{};

void ResetClassification() {
  for (ClassificationResult& result : classification) result.diagramCode = kNoDiagram;
  diagramsUsed.fill(0);
}

void ResetClassificationState() {
  classification.fill(ClassificationResult{});
  diagramsUsed.fill(0);
}
