#include "reports/export_text.h"

#include "formula/calculate_formula.h"
#include "formula/format_fixed.h"
#include "formula/formula_totals.h"
#include "model/oxide_tables.h"

namespace {

void EndLine(std::string& out) { out += "\r\n"; }

// Bytes of one sample's block, a little more than most need: 45 lines of up to 8 characters.
constexpr std::size_t kBlockEstimate = 45 * 10;

}  // namespace

std::string ExportText(const SampleFile& file, int structure, int method) {
  std::string out;
  out.reserve(kBlockEstimate * static_cast<std::size_t>(file.sampleCount));
  const int oxideCount = OxideNumbersOf(structure).count;
  FormulaRecord record;
  for (int s = 1; s <= file.sampleCount; ++s) {
    const SampleRecord& sample = file.records[s];
    ReadAnalysis(sample, structure, record);
    CalculateMethodColumn(record, method);
    out += '"';
    out += sample.name;
    out += '"';
    EndLine(out);
    for (int i = 1; i <= oxideCount; ++i) {
      out += sample.values[i] == "*" ? "0" : sample.values[i];
      EndLine(out);
    }
    for (float total : {record.totals.oxideTotal, record.totals.halogenCorrection,
                        record.totals.correctedTotal}) {
      AppendFixed2(out, total);
      EndLine(out);
    }
    FormulaColumn& column = record.formula.columns[method];
    ComputeColumnTotals(column);
    for (int k = 1; k <= kSiteCount; ++k) {
      AppendFixed3(out, column[k]);
      EndLine(out);
    }
  }
  return out;
}

std::string ExportText(int method) {
  std::string text = ExportText(sampleFile, tablesStructure, method);
  if (sampleFile.sampleCount > 0) {
    currentSample = sampleFile.sampleCount;
    ReadAnalysis(sampleFile.records[currentSample], tablesStructure, currentFormula);
    CalculateAllMethods(currentFormula);
    ComputeFormulaTotals(currentFormula.formula);
  }
  return text;
}
