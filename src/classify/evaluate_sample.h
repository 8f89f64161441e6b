#pragma once
// One sample under all five methods: formulae and classifications.

// Makes sample s (1..kMaxSamples) the currentSample, calculates its formula by methods 1, 2,
// 3 and 4 (column 5 follows as their by-product) and classifies methods 1 to 5.
void EvaluateSample(int sample);
