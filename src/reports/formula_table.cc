// SPDX-License-Identifier: MIT
#include "reports/formula_table.h"

#include "classify/classification_result.h"
#include "classify/evaluate_sample.h"
#include "formula/formula_totals.h"
#include "formula/normalisation.h"
#include "formula/structural_formula.h"
#include "model/oxide_tables.h"
#include "model/sample_file.h"
#include "reports/print_mask.h"

namespace {

constexpr const char* kWeightMask = "##.##";
constexpr const char* kFormulaMask = "  ##.###";
constexpr const char* kTotalMask = "Total     ###.##";
constexpr const char* kHalogenMask = "     #.##";

// Blanks up to column c (1-based), so that the next character prints there; a line already
// past it goes on as it is, never broken.
void PadTo(std::string& line, int column) {
  if (line.size() + 1 < static_cast<std::size_t>(column)) line.resize(column - 1, ' ');
}

// Bytes 0 to 31 and 127 as blanks: a name never adds lines or sends printer commands.
std::string Printable(std::string text) {
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = ' ';
  return text;
}

// The site label of row k and its five values, from column 24.
void AppendFormulaPart(std::string& line, int k) {
  PadTo(line, 24);
  line += kSiteLabels[k];
  PadTo(line, 34);
  for (int m = 1; m <= kMethodCount; ++m) AppendMask(line, structuralFormula(k, m), kFormulaMask);
}

}  // namespace

void FormulaTableLines(std::vector<std::string>& lines) {
  const bool structureA = sampleFile.structure == 1;
  const int n = OxideCount();
  const OxideWeights weights = ReadWeights(sampleFile.records[currentSample], n);
  lines.resize(kTableLineCount);
  for (std::string& line : lines) line.clear();
  lines[0] = "Sample   ";
  lines[0] += Printable(sampleFile.records[currentSample].name);
  PadTo(lines[1], 37);
  lines[1] += structureA ? "Fe2+    15-NK   15-K    13-CNK  AV(2,4)"
                         : "STD     15-NK   15-K    13-CNK  AV(2,4)";
  for (int k = 1; k <= kSiteCount; ++k) {
    std::string& line = lines[1 + k];
    if (k <= n) {
      line += oxideTable[k].oxideName;
      PadTo(line, 12);
      AppendMask(line, weights.w[k], kWeightMask);
    } else if (k == n + 1) {
      AppendMask(line, oxideTotal, kTotalMask);
    } else if (k == n + 2) {
      line += "-O=Cl,F";
      AppendMask(line, halogenCorrection, kHalogenMask);
    } else if (k == n + 3) {
      AppendMask(line, correctedTotal, kTotalMask);
    }
    AppendFormulaPart(line, k);
  }
  // Line 31 stays empty.
  std::string& heading = lines[31];
  heading = "METHOD";
  PadTo(heading, 24);
  heading += "GROUP";
  PadTo(heading, 37);
  heading += "NAME";
  const char* const labels[kMethodCount + 1] = {
      "", structureA ? "Fe2+" : "STANDARD", "15-NK", "15-K", "13-CNK", "AV. 15-NK & 13-CNK"};
  for (int m = 1; m <= kMethodCount; ++m) {
    std::string& line = lines[32 + m];
    line = labels[m];
    PadTo(line, 24);
    line += classification[m].group;
    PadTo(line, 37);
    line += classification[m].mineralName;
  }
}

std::string FormulaTablesText(int first, int last) {
  std::string text;
  // A table is about 2,600 bytes: one allocation for the whole text.
  if (last >= first) text.reserve(static_cast<std::size_t>(last - first + 1) * 2700);
  std::vector<std::string> lines;
  ResetClassification();
  for (int s = first; s <= last; ++s) {
    EvaluateSample(s);
    ComputeFormulaTotals();
    FormulaTableLines(lines);
    for (const std::string& line : lines) {
      text += line;
      text += "\r\n";
    }
  }
  return text;
}
