// SPDX-License-Identifier: MIT
#include "classify/classify_formula.h"

#include <cstring>

#include "classify/classification_result.h"
#include "classify/float_bounds.h"
#include "classify/mineral_names.h"
#include "formula/method_lanes.h"
#include "formula/store32.h"
#include "formula/structural_formula.h"

namespace {

constexpr Threshold k1_34(1.34), k0_67(0.67);

// Fe3+ (T + C), Ti (T + C), Mg (C + B) and Fe2+ (C + B) as the lanes of one sum: the rows
// CFe3+, CTi, CMg, CFe2+ lie side by side, and so do TFe3+, TTi and BMg, BFe2+.
static_assert(kCTi == kCFe3 + 1 && kCMg == kCFe3 + 2 && kCFe2 == kCFe3 + 3);
static_assert(kTTi == kTFe3 + 1 && kBFe2 == kBMg + 1);
struct SiteSums {
  float fe3, ti, mg, fe2;
};
SiteSums SiteSumsOf(const FormulaColumn& f) {
  Float4 octahedral;
  std::memcpy(&octahedral, &f[kCFe3], sizeof octahedral);
  const Float4 sum = Sum32(octahedral, Float4{f[kTFe3], f[kTTi], f[kBMg], f[kBFe2]});
  return {sum[0], sum[1], sum[2], sum[3]};
}

// Mg / (Fe2 + Mg), 0 without Mg. The denominator can only be 0 with negative site values,
// and then the ratio is 0 as well.
float MgRatioOf(const SiteSums& s) {
  if (s.mg == 0) return 0;
  const double denominator = double{s.fe2} + s.mg;
  if (denominator == 0) return 0;
  return Store32(s.mg / denominator);
}

// By the Calcic block: blocks 1 and 2 of the names are on diagram 1, blocks 3 and 4 on
// diagram 2.
constexpr DiagramCode kCalcicDiagrams[] = {kNoDiagram, kCalcicDiagram1, kCalcicDiagram1,
                                           kCalcicDiagram2, kCalcicDiagram2};

void MarkDiagram(ClassificationResult& result, DiagramCode code, DiagramFlags& used) {
  used[code] = 1;
  result.diagramCode = code;
}

}  // namespace

void DeriveParameters(const FormulaColumn& f, ClassificationResult& result) {
  const SiteSums sums = SiteSumsOf(f);
  result.mgRatio = MgRatioOf(sums);
  result.xValue = f[kTSi];
  result.naKA = Sum32(f[kAK], f[kANa]);
  result.ti = sums.ti;
  result.fe3 = sums.fe3;
  result.alVI = f[kCAl];
}

void DeriveAlkaliParameters(const FormulaColumn& f, ClassificationResult& result) {
  const SiteSums sums = SiteSumsOf(f);
  result.mgRatio = MgRatioOf(sums);
  result.fe3 = sums.fe3;
  result.alVI = f[kCAl];
  // Without ferric iron and octahedral Al the ratio is 0; a zero denominator with one of them
  // not 0 needs a negative value and gets 0 too.
  const double denominator = double{result.alVI} + result.fe3;
  if ((result.fe3 == 0 && result.alVI == 0) || denominator == 0) {
    result.xValue = 0;
  } else {
    result.xValue = Store32(result.fe3 / denominator);
  }
  result.naKA = Sum32(f[kAK], f[kANa]);
}

void ClassifyFormula(const FormulaColumn& f, ClassificationResult& result, DiagramFlags& used) {
  // Nothing of an earlier formula may survive in a result that no group test fits. After the
  // clearing, the result is only written field by field: copying the whole result back and
  // forth would read wide what was just stored narrow, which stalls the loads.
  result = ClassificationResult{};
  result.caNaB = Sum32(f[kBNa], f[kBCa]);
  result.naB = f[kBNa];

  // The four group tests are independent: Fe-Mg-Mn (Ca+Na)B < 1.34; Calcic (Ca+Na)B >= 1.34,
  // NaB < 0.67; Sodic-Calcic (Ca+Na)B >= 1.34, 0.67 <= NaB < 1.34; Alkali NaB >= 1.34. Only
  // Fe-Mg-Mn and Alkali can both fit (with a negative BCa); Alkali then decides, and
  // DiagramsUsed keeps the Fe-Mg-Mn flag.
  const bool feMgMn = k1_34.Below(result.caNaB);
  if (k1_34.AtLeast(result.naB)) {
    if (feMgMn) used[kFeMgMnDiagram] = 1;
    result.group = "Alkali";
    DeriveAlkaliParameters(f, result);
    NameAlkali(result);
    MarkDiagram(result, kAlkaliDiagram, used);
    return;
  }
  // Past the Alkali test a (Ca+Na)B that is not NaN has a NaB below 1.34, not NaN either.
  if (!feMgMn && !k1_34.AtLeast(result.caNaB)) return;
  DeriveParameters(f, result);
  if (feMgMn) {
    result.group = "Fe-Mg-Mn";
    NameFeMgMn(f, result);
    MarkDiagram(result, kFeMgMnDiagram, used);
  } else if (k0_67.Below(result.naB)) {
    result.group = "Calcic";
    NameCalcic(result);
    const DiagramCode code = kCalcicDiagrams[result.block];
    if (code != kNoDiagram) MarkDiagram(result, code, used);
  } else {
    result.group = "Sodic-Calcic";
    NameSodicCalcic(result);
    MarkDiagram(result, kSodicCalcicDiagram, used);
  }
}

void ClassifyFormula(int method) {
  if (method < 1 || method > kMethodCount) return;
  ClassifyFormula(structuralFormula.columns[method], classification[method], diagramsUsed);
}

void DeriveParameters(int method) {
  DeriveParameters(structuralFormula.columns[method], classification[method]);
}

void DeriveAlkaliParameters(int method) {
  DeriveAlkaliParameters(structuralFormula.columns[method], classification[method]);
}
