#include "reports/names_records.h"

#include <charconv>

#include "formula/format_fixed.h"
#include "model/oxide_tables.h"

namespace {

std::string_view WithoutTrailingBlanks(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

std::string WarningText(uint32_t warnings) {
  std::string text;
  for (int bit = 0; bit < kWarningCount; ++bit) {
    if (!(warnings & (1u << bit))) continue;
    if (!text.empty()) text += ';';
    text += kWarningCodes[bit];
  }
  return text;
}

// A site value or coordinate with three decimals, as the export writes it.
void WriteValue(RecordWriter& writer, float x) {
  char text[kMaxFixedLength];
  writer.Number(std::string_view(text, static_cast<std::size_t>(WriteFixed3(text, x) - text)));
}

// A share as the shortest decimal that reads back as the same double: "1", "0.473".
void WriteShare(RecordWriter& writer, double share) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, share, std::chars_format::fixed);
  writer.Number(std::string_view(text, static_cast<std::size_t>(result.ptr - text)));
}

void WriteSpread(RecordWriter& writer, const MethodSpread& spread) {
  WriteShare(writer, spread.groupShare);
  WriteShare(writer, spread.nameShare);
  writer.Text(WithoutTrailingBlanks(spread.altName));
  WriteShare(writer, spread.altNameShare);
  for (int c = 0; c < kSpreadCoordinates; ++c) {
    WriteValue(writer, spread.low[c]);
    WriteValue(writer, spread.high[c]);
  }
}

}  // namespace

std::vector<std::string> NamesColumns(bool uncertainty) {
  std::vector<std::string> columns = {"source", "sample", "position",    "method",
                                      "group",  "name",   "diagram_code"};
  for (int k = 1; k <= kSiteCount; ++k) columns.emplace_back(kSiteLabels[k]);
  for (const char* column : {"groups_agree", "names_agree", "warnings"})
    columns.emplace_back(column);
  if (!uncertainty) return columns;
  for (const char* column : {"group_share", "name_share", "alt_name", "alt_name_share"})
    columns.emplace_back(column);
  for (const char* coordinate : {"TSi", "CaNaB", "NaB"}) {
    columns.push_back(std::string(coordinate) + "_p2.5");
    columns.push_back(std::string(coordinate) + "_p97.5");
  }
  return columns;
}

void WriteNamesRecords(RecordWriter& writer, const SampleOrigin& origin,
                       const AnalysisResults& results, const SampleSpread* spread) {
  bool groupsAgree = true, namesAgree = true;
  for (int m = 2; m <= kMethodCount; ++m) {
    groupsAgree = groupsAgree && results.classification[m].group == results.classification[1].group;
    namesAgree = namesAgree && WithoutTrailingBlanks(results.classification[m].mineralName) ==
                                   WithoutTrailingBlanks(results.classification[1].mineralName);
  }
  for (int m = 1; m <= kMethodCount; ++m) {
    const ClassificationResult& result = results.classification[m];
    writer.BeginRecord();
    writer.Text(origin.source);
    writer.Text(origin.sample);
    writer.Integer(origin.position);
    writer.Integer(m);
    writer.Text(result.group);
    writer.Text(WithoutTrailingBlanks(result.mineralName));
    writer.Integer(result.diagramCode);
    for (int k = 1; k <= kSiteCount; ++k) WriteValue(writer, results.formula(k, m));
    writer.Boolean(groupsAgree);
    writer.Boolean(namesAgree);
    writer.Text(WarningText(results.warnings[m]));
    if (spread) WriteSpread(writer, (*spread)[m]);
    writer.EndRecord();
  }
}
