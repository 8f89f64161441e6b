#include "classify/classify_formula.h"

#include "classify/classification_result.h"
#include "classify/mineral_names.h"
#include "formula/store32.h"
#include "formula/structural_formula.h"

namespace {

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
  // Nothing of an earlier formula may survive in a result that no group test fits.
  result = ClassificationResult{};
  result.caNaB = Sum32(f[kBNa], f[kBCa]);
  result.naB = f[kBNa];
  const double caNaB = result.caNaB;
  const double naB = result.naB;

  // The four tests are independent; with a negative BCa both the first and the last can fit,
  // and the last one then decides.
  if (caNaB < 1.34) {
    result.group = "Fe-Mg-Mn";
    DeriveParameters(f, result);
    NameFeMgMn(f, result);
    MarkDiagram(result, kFeMgMnDiagram, used);
  }
  if (caNaB >= 1.34 && naB < 0.67) {
    result.group = "Calcic";
    DeriveParameters(f, result);
    NameCalcic(result);
    const double naKA = result.naKA, ti = result.ti;
    if (naKA < 0.50 && ti < 0.50) MarkDiagram(result, kCalcicDiagram1, used);
    if (naKA >= 0.50 && ti < 0.50 && result.alVI >= result.fe3) {
      MarkDiagram(result, kCalcicDiagram1, used);
    }
    if (naKA >= 0.50 && ti < 0.50 && result.alVI < result.fe3) {
      MarkDiagram(result, kCalcicDiagram2, used);
    }
    if (ti >= 0.50) MarkDiagram(result, kCalcicDiagram2, used);
  }
  if (caNaB >= 1.34 && naB >= 0.67 && naB < 1.34) {
    result.group = "Sodic-Calcic";
    DeriveParameters(f, result);
    NameSodicCalcic(result);
    MarkDiagram(result, kSodicCalcicDiagram, used);
  }
  if (naB >= 1.34) {
    // Replaces whatever the Fe-Mg-Mn test set, Ti included, so the result is a plain Alkali
    // one; DiagramsUsed keeps the Fe-Mg-Mn flag.
    const ClassificationResult groupSites = result;
    result = ClassificationResult{};
    result.caNaB = groupSites.caNaB;
    result.naB = groupSites.naB;
    result.group = "Alkali";
    DeriveAlkaliParameters(f, result);
    NameAlkali(result);
    MarkDiagram(result, kAlkaliDiagram, used);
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
