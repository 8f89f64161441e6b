// SPDX-License-Identifier: MIT
// The published analyses of tests/data/ima2012/published.tsv (papers after the 2012 report
// that name their amphibole, read from tests/data/analyses/analyses.csv) get the 2012 names
// that file records, and agree with the published names as often as it says.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ima2012/ima2012_evaluate.h"
#include "model/oxide_tables.h"

namespace {

// The cells of one CSV line; a quoted cell may hold commas and doubled quotes.
std::vector<std::string> CsvCells(const std::string& line) {
  std::vector<std::string> cells(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
      cells.back() += '"';
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      cells.emplace_back();
    } else {
      cells.back() += c;
    }
  }
  return cells;
}

std::vector<std::string> TsvCells(const std::string& line) {
  std::vector<std::string> cells;
  std::stringstream in(line);
  std::string cell;
  while (std::getline(in, cell, '\t')) cells.push_back(cell);
  if (!line.empty() && line.back() == '\t') cells.emplace_back();
  return cells;
}

using Row = std::map<std::string, std::string>;

std::map<std::string, Row> AnalysesById() {
  std::ifstream in(std::string(KALDORIX_TEST_DATA) + "/analyses/analyses.csv");
  std::string line;
  std::getline(in, line);
  const std::vector<std::string> header = CsvCells(line);
  std::map<std::string, Row> rows;
  while (std::getline(in, line)) {
    const std::vector<std::string> cells = CsvCells(line);
    Row row;
    for (std::size_t i = 0; i < header.size() && i < cells.size(); ++i) row[header[i]] = cells[i];
    rows[row["id"]] = row;
  }
  return rows;
}

// The weights as names reads such a row: FeO and Fe2O3 apart where both are given (Structure
// B), else FeO as all iron (Structure A), an Fe2O3 given alone turned into FeO.
OxideWeights WeightsOf(const Row& row, int& structure) {
  auto value = [&](const char* column) {
    const std::string& text = row.at(column);
    return text.empty() ? 0.0 : std::stod(text);
  };
  structure =
      !row.at("FeO").empty() && !row.at("Fe2O3").empty() && row.at("feo_is_total") == "no" ? 2 : 1;
  const OxideNumbers& oxides = OxideNumbersOf(structure);
  const OxideRows& r = oxides.rows;
  OxideWeights w;
  w.count = oxides.count;
  const std::pair<const char*, int> columns[] = {{"SiO2", r.si},  {"TiO2", r.ti}, {"Al2O3", r.al},
                                                 {"Cr2O3", r.cr}, {"MnO", r.mn},  {"MgO", r.mg},
                                                 {"CaO", r.ca},   {"Na2O", r.na}, {"K2O", r.k},
                                                 {"F", r.f},      {"Cl", r.cl}};
  for (const auto& [column, oxideRow] : columns)
    w.w[static_cast<std::size_t>(oxideRow)] = static_cast<float>(value(column));
  double feO = value("FeO");
  if (structure == 2)
    w.w[static_cast<std::size_t>(r.fe3)] = static_cast<float>(value("Fe2O3"));
  else if (row.at("FeO").empty())
    feO = value("Fe2O3") * 2 * (55.845 + 15.999) / (2 * 55.845 + 3 * 15.999);
  w.w[static_cast<std::size_t>(r.fe)] = static_cast<float>(feO);
  return w;
}

TEST(Ima2012Published, AnalysesGetTheirRecordedNamesAndAgreeAsOftenAsRecorded) {
  const std::map<std::string, Row> analyses = AnalysesById();
  std::ifstream in(std::string(KALDORIX_TEST_DATA) + "/ima2012/published.tsv");
  ASSERT_TRUE(in);
  std::string line;
  int rows = 0, agreeing = 0, recordedAgreeing = 0;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#' || line.rfind("id\t", 0) == 0) continue;
    const std::vector<std::string> c = TsvCells(line);
    ASSERT_EQ(c.size(), 7u) << line;
    const auto found = analyses.find(c[0]);
    ASSERT_NE(found, analyses.end()) << c[0];
    int structure = 1;
    const OxideWeights weights = WeightsOf(found->second, structure);
    Ima2012Result result;
    EvaluateIma2012(weights, structure, ExtraOxides{},
                    c[3] == "oxo" ? WAnions::kOxo : WAnions::kHydroxyl, result);
    const std::string name(result.name.name.View());
    EXPECT_EQ(name, c[4]) << c[0] << " (" << c[1] << ", published " << c[2] << ")";
    const bool root = name.size() > c[2].size() && name.ends_with("-" + c[2]);
    agreeing += name == c[2] || root;
    recordedAgreeing += c[5] != "no";
    EXPECT_EQ(c[5] == "no", c[6] != "") << c[0] << ": a disagreement names its reason";
    ++rows;
  }
  EXPECT_EQ(rows, 80);
  EXPECT_EQ(agreeing, recordedAgreeing);
}

}  // namespace
