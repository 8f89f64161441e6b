#include "classify/classify_formula.h"

#include "classify/classification_result.h"
#include "classify/float_bounds.h"
#include "classify/mineral_names.h"
#include "formula/store32.h"
#include "formula/structural_formula.h"

namespace {

constexpr Threshold k1_34(1.34), k0_67(0.67), k0_50(0.50);

// Mg / (Fe2 + Mg), 0 without Mg. The denominator can only be 0 with negative site values,
// and then the ratio is 0 as well.
float MgRatioOf(const FormulaColumn& f) {
  const float mg = Sum32(f[kCMg], f[kBMg]);
  const float fe2 = Sum32(f[kCFe2], f[kBFe2]);
  if (mg == 0) return 0;
  const double denominator = double{fe2} + mg;
  if (denominator == 0) return 0;
  return Store32(mg / denominator);
}

void MarkDiagram(ClassificationResult& result, DiagramCode code, DiagramFlags& used) {
  used[code] = 1;
  result.diagramCode = code;
}

}  // namespace

void DeriveParameters(const FormulaColumn& f, ClassificationResult& result) {
  result.mgRatio = MgRatioOf(f);
  result.xValue = f[kTSi];
  result.naKA = Sum32(f[kAK], f[kANa]);
  result.ti = Sum32(f[kCTi], f[kTTi]);
  result.fe3 = Sum32(f[kCFe3], f[kTFe3]);
  result.alVI = f[kCAl];
}

void DeriveAlkaliParameters(const FormulaColumn& f, ClassificationResult& result) {
  result.mgRatio = MgRatioOf(f);
  result.fe3 = Sum32(f[kCFe3], f[kTFe3]);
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
  // Nothing of an earlier formula may survive in a result that no group test fits. The
  // result is written in place, field by field: a copy of a whole result would read back
  // wide what was just stored narrow.
  result = ClassificationResult{};
  result.caNaB = Sum32(f[kBNa], f[kBCa]);
  result.naB = f[kBNa];

  // The four group tests are independent: Fe-Mg-Mn (Ca+Na)B < 1.34; Calcic (Ca+Na)B >= 1.34,
  // NaB < 0.67; Sodic-Calcic (Ca+Na)B >= 1.34, 0.67 <= NaB < 1.34; Alkali NaB >= 1.34. Only
  // Fe-Mg-Mn and Alkali can both fit (with a negative BCa); Alkali then decides, and
  // DiagramsUsed keeps the Fe-Mg-Mn flag. A (Ca+Na)B that is not NaN has a NaB that is not.
  const bool feMgMn = k1_34.Below(result.caNaB);
  if (k1_34.AtLeast(result.naB)) {
    if (feMgMn) used[kFeMgMnDiagram] = 1;
    result.group = "Alkali";
    DeriveAlkaliParameters(f, result);
    NameAlkali(result);
    MarkDiagram(result, kAlkaliDiagram, used);
  } else if (feMgMn) {
    result.group = "Fe-Mg-Mn";
    DeriveParameters(f, result);
    NameFeMgMn(f, result);
    MarkDiagram(result, kFeMgMnDiagram, used);
  } else if (k1_34.AtLeast(result.caNaB) && k0_67.Below(result.naB)) {
    result.group = "Calcic";
    DeriveParameters(f, result);
    NameCalcic(result);
    // The panels of the Calcic names.
    if (k0_50.Below(result.ti)) {
      if (k0_50.Below(result.naKA) || (k0_50.AtLeast(result.naKA) && result.alVI >= result.fe3)) {
        MarkDiagram(result, kCalcicDiagram1, used);
      } else if (k0_50.AtLeast(result.naKA) && result.alVI < result.fe3) {
        MarkDiagram(result, kCalcicDiagram2, used);
      }
    } else if (k0_50.AtLeast(result.ti)) {
      MarkDiagram(result, kCalcicDiagram2, used);
    }
  } else if (k1_34.AtLeast(result.caNaB)) {
    result.group = "Sodic-Calcic";
    DeriveParameters(f, result);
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
