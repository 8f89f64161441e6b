// SPDX-License-Identifier: MIT
#pragma once
// For tests: one number per method for the exact bits of every result of the loaded samples,
// so that a change of the calculation that moves a single bit anywhere shows.

#include <array>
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

// A digest for each method 1..5.
using MethodDigests = std::array<ResultDigest, kMethodCount + 1>;

// Every sample in memory evaluated through the program-wide view, with its totals: into the
// digest of each method the analysis totals, the method's 28 rows and its classification.
inline void AddEvaluations(MethodDigests& digests) {
  for (int s = 1; s <= sampleFile.sampleCount; ++s) {
    EvaluateSample(s);
    ComputeFormulaTotals();
    for (int m = 1; m <= kMethodCount; ++m) {
      ResultDigest& digest = digests[m];
      for (float x : {oxideTotal, halogenCorrection, correctedTotal}) digest.Float(x);
      for (int k = 1; k <= kSiteCount; ++k) digest.Float(structuralFormula(k, m));
      const ClassificationResult& r = classification[m];
      digest.Text(r.group);
      digest.Text(r.mineralName);
      digest.Word(static_cast<uint32_t>(r.diagramCode));
      digest.Word(static_cast<uint32_t>(r.block));
      for (float x : {r.caNaB, r.naB, r.mgRatio, r.xValue, r.naKA, r.ti, r.fe3, r.alVI}) {
        digest.Float(x);
      }
    }
  }
}
