#include "reports/names_records.h"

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

}  // namespace

std::vector<std::string> NamesColumns() {
  std::vector<std::string> columns = {"source", "sample", "position",    "method",
                                      "group",  "name",   "diagram_code"};
  for (int k = 1; k <= kSiteCount; ++k) columns.emplace_back(kSiteLabels[k]);
  for (const char* column : {"groups_agree", "names_agree", "warnings"})
    columns.emplace_back(column);
  return columns;
}

void WriteNamesRecords(RecordWriter& writer, const SampleOrigin& origin,
                       const AnalysisResults& results) {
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
    for (int k = 1; k <= kSiteCount; ++k) {
      char text[kMaxFixedLength];
      writer.Number(std::string_view(text, WriteFixed3(text, results.formula(k, m)) - text));
    }
    writer.Boolean(groupsAgree);
    writer.Boolean(namesAgree);
    writer.Text(WarningText(results.warnings[m]));
    writer.EndRecord();
  }
}
