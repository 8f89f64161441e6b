// SPDX-License-Identifier: MIT
#include "formula/calculate_formula.h"

#include <bit>
#include <limits>

#include "formula/method_lanes.h"
#include "formula/site_allocation.h"
#include "formula/store32.h"

void ReadAnalysis(const SampleRecord& sample, int structure, FormulaRecord& record) {
  const OxideNumbers& oxides = OxideNumbersOf(structure);
  record.structure = structure == 2 ? 2 : 1;
  record.weights = ReadWeights(sample, oxides.count);
  AnalysisTotals& totals = record.totals;
  totals.oxideTotal = OxideTotal(record.weights);
  totals.halogenCorrection = HalogenCorrection(record.weights, oxides.rows);
  totals.correctedTotal = Store32(double{totals.oxideTotal} - totals.halogenCorrection);
  ComputeCationBasis(record.weights, record.structure, record.basis);
}

namespace {

// The site inputs of one method or of four lanes from their cation numbers.
template <class T>
SiteInputsOf<T> SiteInputsFrom(const NormalisationOf<T>& n, int structure) {
  const OxideRows& rows = OxideNumbersOf(structure).rows;
  const bool ferricAnalysed = structure == 2;
  SiteInputsOf<T> in;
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
  return in;
}

}  // namespace

void AllocateMethod(FormulaRecord& record, int method) {
  if (method < 1 || method > 4) return;
  AllocateSites(SiteInputsFrom(Normalise(record.basis, method), record.structure), record.structure,
                record.formula.columns[method]);
}

void AverageMethods2And4(StructuralFormula& formula) {
  // Rows 1..26, the total rows 5, 14, 20 and 24 included; ComputeFormulaTotals overwrites
  // those later.
  // Halving finite 32-bit sums gives Mean32's bits; four rows at a time, rows 1..24 and then
  // 23..26 (rows 23 and 24 twice, with the same bits). A sum that overflows or is NaN (all
  // exponent bits set) sends the whole column the general way.
  const Mask4 exponentBits =
      std::bit_cast<Mask4>(Splat<Float4>(std::numeric_limits<float>::infinity()));
  const FormulaColumn& m2 = formula.columns[2];
  const FormulaColumn& m4 = formula.columns[4];
  FormulaColumn& mean = formula.columns[5];
  Mask4 notFinite{};
  for (int k : {1, 5, 9, 13, 17, 21, kCF - 3}) {
    const Float4 sum = Load4(&m4[k]) + Load4(&m2[k]);
    notFinite |= (std::bit_cast<Mask4>(sum) & exponentBits) == exponentBits;
    Store4(&mean[k], sum * 0.5f);
  }
  if (!AnyLane(notFinite)) return;
  for (int k = 1; k <= kCF; ++k) mean[k] = Mean32(m4[k], m2[k]);
}

void CalculateAllMethods(FormulaRecord& record) {
  bool withinBound;
  const NormalisationOf<Float4> n = NormaliseMethods(record.basis, withinBound);
  static_assert(0x1p87f <= kLaneBound, "what NormaliseMethods bounds, the lanes take quickly");
  AllocateSites(SiteInputsFrom(n, record.structure), record.structure, record.formula, withinBound);
  AverageMethods2And4(record.formula);
}

void CalculateMethodColumn(FormulaRecord& record, int method) {
  if (method != 5) {
    AllocateMethod(record, method);
    return;
  }
  AllocateMethod(record, 2);
  AllocateMethod(record, 4);
  AverageMethods2And4(record.formula);
}

void CalculateFormula(int method) {
  // Callers keep both in range; outside it there is no sample to read and nothing changes.
  if (method < 1 || method > 4 || currentSample < 1 || currentSample > kMaxSamples) return;
  ReadAnalysis(sampleFile.records[currentSample], tablesStructure, currentFormula);
  AllocateMethod(currentFormula, method);
  AverageMethods2And4(currentFormula.formula);
}
