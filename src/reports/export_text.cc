#include "reports/export_text.h"

#include "formula/calculate_formula.h"
#include "formula/format_fixed.h"
#include "formula/formula_totals.h"
#include "formula/structural_formula.h"
#include "model/oxide_tables.h"
#include "model/sample_file.h"

namespace {

void AppendLine(std::string& out, const std::string& line) {
  out += line;
  out += "\r\n";
}

}  // namespace

std::string ExportText(int method) {
  std::string out;
  const int oxideCount = OxideCount();
  for (int s = 1; s <= sampleFile.sampleCount; ++s) {
    currentSample = s;
    for (int m = 1; m <= 4; ++m) CalculateFormula(m);
    const SampleRecord& record = sampleFile.records[s];
    AppendLine(out, '"' + record.name + '"');
    for (int i = 1; i <= oxideCount; ++i)
      AppendLine(out, record.values[i] == "*" ? "0" : record.values[i]);
    AppendLine(out, FormatFixed2(oxideTotal));
    AppendLine(out, FormatFixed2(halogenCorrection));
    AppendLine(out, FormatFixed2(correctedTotal));
    ComputeFormulaTotals();
    for (int k = 1; k <= kSiteCount; ++k)
      AppendLine(out, FormatFixed3(structuralFormula(k, method)));
  }
  return out;
}
