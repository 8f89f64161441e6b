#include "input/table_reader.h"

#include <string_view>

namespace {

constexpr std::size_t kChunk = 1 << 16;
constexpr std::size_t kMaxRowBytes = 1 << 20;  // far beyond any row of analyses
constexpr int kFe2O3 = 6;
constexpr int kVariablesB = 14;

// The variables in Structure B order, as their headings read in lower case.
constexpr std::string_view kVariableKeys[kVariablesB + 1] = {
    "",    "sio2", "tio2", "al2o3", "cr2o3", "feo", "fe2o3", "mno",
    "mgo", "cao",  "na2o", "k2o",   "cl",    "f",   "total"};
constexpr std::string_view kTotalIronKeys[] = {"feot", "feo*", "feotot", "feototal"};

// Sample-name headings, best first, compared without blanks, '_', '-' and '.'.
constexpr std::string_view kNameKeys[] = {"sample",   "samplename", "sampleid", "sampleno",
                                          "name",     "id",         "comment",  "label",
                                          "analysis", "spot",       "point"};

std::string Key(const std::string& header, std::string_view drop) {
  std::string key;
  for (char c : header) {
    if (drop.find(c) != std::string_view::npos) continue;
    key += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return key;
}

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// Variable 1..14 of a lower-case key without suffixes, 0 when it names none.
int OxideOfKey(std::string_view key, bool& totalIron) {
  for (int v = 1; v <= kVariablesB; ++v)
    if (key == kVariableKeys[v]) return v;
  for (std::string_view k : kTotalIronKeys) {
    if (key == k) {
      totalIron = true;
      return 5;
    }
  }
  return 0;
}

std::string Trim(const std::string& text, bool tabs) {
  std::size_t start = 0, end = text.size();
  auto blank = [tabs](char c) { return c == ' ' || (tabs && c == '\t'); };
  while (start < end && blank(text[start])) ++start;
  while (end > start && blank(text[end - 1])) --end;
  return text.substr(start, end - start);
}

// A cell as a message shows it: quoted, control bytes as '?', long ones cut.
std::string Shown(const std::string& cell) {
  std::string text = "\"";
  for (std::size_t i = 0; i < cell.size() && i < 40; ++i) {
    unsigned char c = static_cast<unsigned char>(cell[i]);
    text += (c < 32 || c == 127) ? '?' : cell[i];
  }
  return text + (cell.size() > 40 ? "...\"" : "\"");
}

// The lower-case key of an oxide heading without blanks and unit; `error` is set and the
// suffix dropped for an uncertainty column.
std::string OxideKey(const std::string& header, bool& error) {
  error = false;
  std::string key = Key(header, " \t");
  for (std::string_view unit : {"wt%", "wt.%", "(wt%)", "[wt%]", "%"})
    if (EndsWith(key, unit) && key.size() > unit.size()) key.resize(key.size() - unit.size());
  for (std::string_view suffix : {"_err", "_sd"}) {
    if (EndsWith(key, suffix)) {
      error = true;
      key.resize(key.size() - suffix.size());
      break;
    }
  }
  return key;
}

}  // namespace

bool NamesExtraOxide(const std::string& header, std::string_view oxide) {
  bool error = false;
  const std::string key = OxideKey(header, error);
  if (error) return false;
  const std::size_t underscore = key.rfind('_');
  return key == oxide ||
         (underscore != std::string::npos && underscore > 0 && key.substr(0, underscore) == oxide);
}

int RecogniseOxide(const std::string& header, bool& error, bool& totalIron) {
  std::string key = OxideKey(header, error);
  bool iron = false;
  int variable = OxideOfKey(key, iron);
  // A suffix such as "_Amp" after the oxide: the part before the last underscore.
  std::size_t underscore = key.rfind('_');
  if (variable == 0 && underscore != std::string::npos && underscore > 0)
    variable = OxideOfKey(std::string_view(key).substr(0, underscore), iron);
  if (variable == 0) error = false;
  totalIron = iron && variable != 0;
  return variable;
}

bool RecogniseName(const std::string& header, int& rank) {
  std::string key = Key(header, " \t_-.");
  for (std::size_t i = 0; i < std::size(kNameKeys); ++i) {
    if (key == kNameKeys[i]) {
      rank = static_cast<int>(i);
      return true;
    }
  }
  return false;
}

TableReader::TableReader(TableSource source, TableUse use) : source_(std::move(source)) {
  layout_.valueColumn.fill(-1);
  layout_.errorColumn.fill(-1);
  std::vector<std::string> cells;
  // A tab in the first line makes a TSV.
  if (FillFirstLine()) {
    std::string_view first(buffer_.data(), end_);
    first = first.substr(0, first.find_first_of("\r\n"));
    if (first.find('\t') != std::string_view::npos) layout_.delimiter = '\t';
  }
  if (!ReadCells(cells)) throw TableError("no header row");
  if (!cells.empty() && cells[0].rfind("\xEF\xBB\xBF", 0) == 0) cells[0].erase(0, 3);
  bool totalIron = false;
  int nameRank = 1 << 30;
  for (std::size_t c = 0; c < cells.size(); ++c) {
    const std::string header = Trim(cells[c], true);
    layout_.headers.push_back(header);
    const int column = static_cast<int>(c);
    bool error = false, iron = false;
    int rank = 0;
    if (int v = RecogniseOxide(header, error, iron)) {
      std::array<int, kMaxVariables + 1>& columns =
          error ? layout_.errorColumn : layout_.valueColumn;
      if (columns[v] >= 0)
        throw TableError("columns \"" + layout_.headers[columns[v]] + "\" and \"" + header +
                         "\" name the same " + (error ? "uncertainty" : "oxide"));
      columns[v] = column;
      if (!error) totalIron = totalIron || iron;
    } else if (RecogniseName(header, rank) && rank < nameRank) {
      layout_.nameColumn = column;
      nameRank = rank;
    }
  }
  std::vector<bool> used(cells.size(), false);
  for (int v = 1; v <= kVariablesB; ++v) {
    if (layout_.valueColumn[v] >= 0) used[layout_.valueColumn[v]] = true;
    if (layout_.errorColumn[v] >= 0) used[layout_.errorColumn[v]] = true;
  }
  if (layout_.nameColumn >= 0) used[layout_.nameColumn] = true;
  for (std::size_t c = 0; c < cells.size(); ++c)
    if (!used[c]) layout_.ignored.push_back(layout_.headers[c]);
  bool anyOxide = false;
  for (int v = 1; v < kVariablesB; ++v) {
    anyOxide = anyOxide || layout_.valueColumn[v] >= 0 ||
               (use == TableUse::kDeviations && layout_.errorColumn[v] >= 0);
  }
  if (!anyOxide) throw NoOxideColumn();
  if (layout_.valueColumn[kFe2O3] < 0) {
    source_.forgetStart();
    return;
  }
  const bool structureB = ScanForFe2O3();
  Restart();
  ReadCells(cells);
  if (!structureB) {
    layout_.valueColumn[kFe2O3] = -1;  // empty throughout: all iron is the FeO
    return;
  }
  if (totalIron)
    throw TableError("\"" + layout_.headers[layout_.valueColumn[5]] +
                     "\" is total iron, which a table with Fe2O3 values cannot use: name the "
                     "ferrous iron FeO");
  layout_.structure = 2;
}

bool TableReader::Fill() {
  if (ended_) return false;
  buffer_.resize(kChunk);
  end_ = source_.read(buffer_.data(), kChunk);
  pos_ = 0;
  if (end_ == 0) ended_ = true;
  return end_ > 0;
}

// A pipe may hand out the first line in pieces: read on until its end is in the buffer.
bool TableReader::FillFirstLine() {
  if (!Fill()) return false;
  while (std::string_view(buffer_.data(), end_).find_first_of("\r\n") == std::string_view::npos &&
         end_ < kMaxRowBytes) {
    buffer_.resize(end_ + kChunk);
    const std::size_t got = source_.read(buffer_.data() + end_, kChunk);
    if (got == 0) {
      ended_ = true;
      break;
    }
    end_ += got;
  }
  return true;
}

void TableReader::Restart() {
  source_.rewind();
  pos_ = end_ = 0;
  ended_ = false;
  line_ = rowLine_ = 1;
  position_ = 0;
}

bool TableReader::ReadCells(std::vector<std::string>& cells) {
  cells.clear();
  // Lines without any character are no rows.
  for (;;) {
    if (pos_ == end_ && !Fill()) return false;
    const char c = buffer_[pos_];
    if (c != '\n' && c != '\r') break;
    ++pos_;
    if (c == '\r' && (pos_ < end_ || Fill()) && buffer_[pos_] == '\n') ++pos_;
    ++line_;
  }
  rowLine_ = line_;
  cells.emplace_back();
  std::string* cell = &cells.back();
  bool inQuotes = false, quoted = false;
  std::size_t rowBytes = 0;
  auto peek = [this]() -> int {
    if (pos_ == end_ && !Fill()) return -1;
    return static_cast<unsigned char>(buffer_[pos_]);
  };
  for (;;) {
    if (pos_ == end_ && !Fill()) break;
    const char c = buffer_[pos_++];
    if (++rowBytes > kMaxRowBytes)
      throw TableError("line " + std::to_string(rowLine_) +
                       ": a row of more than 1 MB (a quote that is not closed?)");
    if (inQuotes) {
      if (c == '"') {
        if (peek() == '"') {
          ++pos_;
          *cell += '"';
        } else {
          inQuotes = false;
        }
        continue;
      }
      if (c == '\n' || (c == '\r' && peek() != '\n')) ++line_;
      *cell += c;
      continue;
    }
    if (c == layout_.delimiter) {
      cells.emplace_back();
      cell = &cells.back();
      quoted = false;
      continue;
    }
    if (c == '\n' || c == '\r') {
      if (c == '\r' && peek() == '\n') ++pos_;
      ++line_;
      return true;
    }
    if (c == '"' && !quoted && Trim(*cell, false).empty()) {
      cell->clear();
      inQuotes = quoted = true;
      continue;
    }
    *cell += c;
  }
  if (inQuotes)
    throw TableError("line " + std::to_string(rowLine_) + ": a quote that is not closed");
  return true;
}

void TableReader::CheckCellCount(const std::vector<std::string>& cells) const {
  if (cells.size() == layout_.headers.size()) return;
  throw TableError("line " + std::to_string(rowLine_) + ": " + std::to_string(cells.size()) +
                   " cells where the header has " + std::to_string(layout_.headers.size()));
}

bool TableReader::ScanForFe2O3() {
  std::vector<std::string> cells;
  const int column = layout_.valueColumn[kFe2O3];
  while (ReadCells(cells)) {
    CheckCellCount(cells);
    std::string text = Trim(cells[column], layout_.delimiter != '\t');
    if (!text.empty() && text != "*") return true;
  }
  return false;
}

bool TableReader::Next(TableRow& row) {
  if (!ReadCells(row.cells)) return false;
  CheckCellCount(row.cells);
  row.line = rowLine_;
  row.position = ++position_;
  const bool tabs = layout_.delimiter != '\t';
  row.record.name = layout_.nameColumn >= 0 ? Trim(row.cells[layout_.nameColumn], tabs)
                                            : std::to_string(position_);
  int index = 0;  // in the table's structure
  for (int v = 1; v <= kVariablesB; ++v) {
    if (v == kFe2O3 && layout_.structure == 1) continue;
    std::string& value = row.record.values[++index];
    const int column = layout_.valueColumn[v];
    if (column < 0) {
      value = "*";
      continue;
    }
    value = Trim(row.cells[column], tabs);
    if (value.empty()) value = "*";
    if (value != "*" && !IsNumberText(value))
      throw TableError("line " + std::to_string(rowLine_) + ", " + layout_.headers[column] + ": " +
                       Shown(row.cells[column]) + " is not a number");
  }
  return true;
}
