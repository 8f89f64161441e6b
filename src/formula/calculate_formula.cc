#include "formula/calculate_formula.h"

#include "formula/site_allocation.h"
#include "formula/store32.h"
#include "formula/structural_formula.h"

void SetAnalysisTotals(const OxideWeights& weights) {
  oxideTotal = OxideTotal(weights);
  halogenCorrection = HalogenCorrection(weights, oxideRows);
  correctedTotal = Store32(double{oxideTotal} - halogenCorrection);
}

void AllocateMethod(const CationBasis& basis, int method) {
  if (method < 1 || method > 4) return;
  const OxideRows& rows = oxideRows;
  const Normalisation n = Normalise(basis, method);
  const bool ferricAnalysed = tablesStructure == 2;
  SiteInputs in;
  in.si = n.q[rows.si];
  in.ti = n.q[rows.ti];
  in.al = n.q[rows.al];
  in.cr = n.q[rows.cr];
  in.fe = n.q[rows.fe];
  in.ferric = ferricAnalysed ? n.q[rows.fe3] : n.ferric;
  in.mn = n.q[rows.mn];
  in.mg = n.q[rows.mg];
  in.ca = n.q[rows.ca];
  in.na = n.q[rows.na];
  in.k = n.q[rows.k];
  in.cl = n.q[rows.cl];
  in.f = n.q[rows.f];
  AllocateSites(in, tablesStructure, structuralFormula.columns[method]);
}

void AverageMethods2And4() {
  // Rows 1..26, the total rows 5, 14, 20 and 24 included; ComputeFormulaTotals overwrites
  // those later.
  for (int k = 1; k <= kCF; ++k) {
    structuralFormula(k, 5) =
        Store32((double{structuralFormula(k, 4)} + structuralFormula(k, 2)) / 2);
  }
}

void CalculateFormula(int method) {
  // Callers keep both in range; outside it there is no sample to read and nothing changes.
  if (method < 1 || method > 4 || currentSample < 1 || currentSample > kMaxSamples) return;
  const OxideWeights weights = ReadWeights(sampleFile.records[currentSample], OxideCount());
  SetAnalysisTotals(weights);
  AllocateMethod(ComputeCationBasis(weights), method);
  AverageMethods2And4();
}
