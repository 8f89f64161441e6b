#include "classify/classify_formula.h"

#include "classify/classification_result.h"
#include "classify/mineral_names.h"
#include "formula/store32.h"
#include "formula/structural_formula.h"

namespace {

// Mg / (Fe2 + Mg), 0 without Mg. The denominator can only be 0 with negative site values,
// and then the ratio is 0 as well.
float MgRatioOf(const FormulaColumn& f) {
  const float mg = Store32(double{f[kCMg]} + f[kBMg]);
  const float fe2 = Store32(double{f[kCFe2]} + f[kBFe2]);
  if (mg == 0) return 0;
  const double denominator = double{fe2} + mg;
  if (denominator == 0) return 0;
  return Store32(mg / denominator);
}

void MarkDiagram(ClassificationResult& result, DiagramCode code) {
  diagramsUsed[code] = 1;
  result.diagramCode = code;
}

}  // namespace

void DeriveParameters(int method) {
  const FormulaColumn& f = structuralFormula.columns[method];
  ClassificationResult& result = classification[method];
  result.mgRatio = MgRatioOf(f);
  result.xValue = f[kTSi];
  result.naKA = Store32(double{f[kAK]} + f[kANa]);
  result.ti = Store32(double{f[kCTi]} + f[kTTi]);
  result.fe3 = Store32(double{f[kCFe3]} + f[kTFe3]);
  result.alVI = f[kCAl];
}

void DeriveAlkaliParameters(int method) {
  const FormulaColumn& f = structuralFormula.columns[method];
  ClassificationResult& result = classification[method];
  result.mgRatio = MgRatioOf(f);
  result.fe3 = Store32(double{f[kCFe3]} + f[kTFe3]);
  result.alVI = f[kCAl];
  // Without ferric iron and octahedral Al the ratio is 0; a zero denominator with one of them
  // not 0 needs a negative value and gets 0 too.
  const double denominator = double{result.alVI} + result.fe3;
  if ((result.fe3 == 0 && result.alVI == 0) || denominator == 0) {
    result.xValue = 0;
  } else {
    result.xValue = Store32(result.fe3 / denominator);
  }
  result.naKA = Store32(double{f[kAK]} + f[kANa]);
}

void ClassifyFormula(int method) {
  if (method < 1 || method > kMethodCount) return;
  const FormulaColumn& f = structuralFormula.columns[method];
  ClassificationResult& result = classification[method];
  // Nothing of an earlier formula may survive in a result that no group test fits.
  result = ClassificationResult{};
  result.caNaB = Store32(double{f[kBNa]} + f[kBCa]);
  result.naB = f[kBNa];
  const double caNaB = result.caNaB;
  const double naB = result.naB;

  // The four tests are independent; with a negative BCa both the first and the last can fit,
  // and the last one then decides.
  if (caNaB < 1.34) {
    result.group = "Fe-Mg-Mn";
    DeriveParameters(method);
    NameFeMgMn(method);
    MarkDiagram(result, kFeMgMnDiagram);
  }
  if (caNaB >= 1.34 && naB < 0.67) {
    result.group = "Calcic";
    DeriveParameters(method);
    NameCalcic(method);
    const double naKA = result.naKA, ti = result.ti;
    if (naKA < 0.50 && ti < 0.50) MarkDiagram(result, kCalcicDiagram1);
    if (naKA >= 0.50 && ti < 0.50 && result.alVI >= result.fe3) {
      MarkDiagram(result, kCalcicDiagram1);
    }
    if (naKA >= 0.50 && ti < 0.50 && result.alVI < result.fe3) {
      MarkDiagram(result, kCalcicDiagram2);
    }
    if (ti >= 0.50) MarkDiagram(result, kCalcicDiagram2);
  }
  if (caNaB >= 1.34 && naB >= 0.67 && naB < 1.34) {
    result.group = "Sodic-Calcic";
    DeriveParameters(method);
    NameSodicCalcic(method);
    MarkDiagram(result, kSodicCalcicDiagram);
  }
  if (naB >= 1.34) {
    // Replaces whatever the Fe-Mg-Mn test set, Ti included, so the result is a plain Alkali
    // one; DiagramsUsed keeps the Fe-Mg-Mn flag.
    const ClassificationResult groupSites = result;
    result = ClassificationResult{};
    result.caNaB = groupSites.caNaB;
    result.naB = groupSites.naB;
    result.group = "Alkali";
    DeriveAlkaliParameters(method);
    NameAlkali(method);
    MarkDiagram(result, kAlkaliDiagram);
  }
}
