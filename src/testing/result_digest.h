#pragma once
// For tests: one number for the exact bits of every result of the loaded samples, so that a
// change of the calculation that moves a single bit anywhere shows.

#include <bit>
#include <cstdint>
#include <string_view>

#include "classify/classification_result.h"
#include "classify/evaluate_sample.h"
#include "formula/formula_totals.h"
#include "formula/structural_formula.h"
#include "model/sample_file.h"

// FNV-1a over bytes, words and texts.
struct ResultDigest {
  uint64_t value = 14695981039346656037u;

  void Byte(uint8_t b) { value = (value ^ b) * 1099511628211u; }
  void Word(uint32_t w) {
    for (int i = 0; i < 4; ++i) Byte(static_cast<uint8_t>(w >> (8 * i)));
  }
  void Float(float x) { Word(std::bit_cast<uint32_t>(x)); }
  void Text(std::string_view text) {
    for (char c : text) Byte(static_cast<uint8_t>(c));
    Byte(0);
  }
};

// Every sample in memory evaluated through the program-wide view, with its totals: the
// analysis totals, the 28 rows of all five methods and each method's classification.
inline void AddEvaluations(ResultDigest& digest) {
  for (int s = 1; s <= sampleFile.sampleCount; ++s) {
    EvaluateSample(s);
    ComputeFormulaTotals();
    for (float x : {oxideTotal, halogenCorrection, correctedTotal}) digest.Float(x);
    for (int m = 1; m <= kMethodCount; ++m) {
      for (int k = 1; k <= kSiteCount; ++k) digest.Float(structuralFormula(k, m));
      const ClassificationResult& r = classification[m];
      digest.Text(r.group);
      digest.Text(r.mineralName);
      digest.Word(static_cast<uint32_t>(r.diagramCode));
      for (float x : {r.caNaB, r.naB, r.mgRatio, r.xValue, r.naKA, r.ti, r.fe3, r.alVI}) {
        digest.Float(x);
      }
    }
  }
}
