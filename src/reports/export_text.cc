// SPDX-License-Identifier: MIT
#include "reports/export_text.h"

#include <cstring>
#include <vector>

#include "formula/calculate_formula.h"
#include "formula/format_fixed.h"
#include "formula/formula_totals.h"
#include "model/oxide_tables.h"

namespace {

char* WriteLine(char* p, const std::string& text) {
  std::memcpy(p, text.data(), text.size());
  p += text.size();
  *p++ = '\r';
  *p++ = '\n';
  return p;
}

char* EndLine(char* p) {
  *p++ = '\r';
  *p++ = '\n';
  return p;
}

// The most bytes a sample's block can take: its texts as they are, 31 numbers, the quotes and
// the line ends.
std::size_t BlockBound(const SampleRecord& sample, int oxideCount) {
  std::size_t bound = sample.name.size() + 4;
  for (int i = 1; i <= oxideCount; ++i) bound += sample.values[i].size() + 3;
  return bound + (3 + kSiteCount) * (kMaxFixedLength + 2);
}

}  // namespace

std::string ExportText(const SampleFile& file, int structure, int method) {
  std::string out;
  const int oxideCount = OxideNumbersOf(structure).count;
  FormulaRecord record;
  // Each block is written into this buffer and added to the text in one piece.
  std::vector<char> block;
  for (int s = 1; s <= file.sampleCount; ++s) {
    const SampleRecord& sample = file.records[s];
    ReadAnalysis(sample, structure, record);
    CalculateMethodColumn(record, method);
    block.resize(BlockBound(sample, oxideCount));
    char* p = block.data();
    *p++ = '"';
    std::memcpy(p, sample.name.data(), sample.name.size());
    p += sample.name.size();
    *p++ = '"';
    p = EndLine(p);
    for (int i = 1; i <= oxideCount; ++i) {
      p = sample.values[i] == "*" ? WriteLine(p, "0") : WriteLine(p, sample.values[i]);
    }
    for (float total : {record.totals.oxideTotal, record.totals.halogenCorrection,
                        record.totals.correctedTotal}) {
      p = EndLine(WriteFixed2(p, total));
    }
    FormulaColumn& column = record.formula.columns[method];
    ComputeColumnTotals(column);
    for (int k = 1; k <= kSiteCount; ++k) p = EndLine(WriteFixed3(p, column[k]));
    if (s == 1) out.reserve(static_cast<std::size_t>(p - block.data()) * file.sampleCount * 5 / 4);
    out.append(block.data(), p);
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
