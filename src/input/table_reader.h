#pragma once
// Tables of analyses: a CSV or TSV file whose header row names the oxides, read row by row as
// a stream. Each row becomes a sample with the same value texts a data file would hold, so a
// table and the data file of the same analyses give the same results.

#include <array>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "model/sample_file.h"

// Where a table's bytes come from: `read` fills up to n bytes and returns 0 at the end;
// `rewind` starts again at the first byte (once); `forgetStart` says no rewind will come.
struct TableSource {
  std::function<std::size_t(char* buffer, std::size_t n)> read;
  std::function<void()> rewind;
  std::function<void()> forgetStart;
};

// A table that cannot be read as analyses; the text names the line (the header is line 1),
// the column's header and the cell.
struct TableError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A header row in which no column names an oxide's value.
struct NoOxideColumn : TableError {
  NoOxideColumn() : TableError("line 1: no column names an oxide") {}
};

// What a table is read for: analyses need a column of an oxide's values; standard deviations
// may name their oxides by uncertainty columns alone ("SiO2_sd").
enum class TableUse { kAnalyses, kDeviations };

// What the header row says. Variables are counted in Structure B order (1 SiO2 .. 6 Fe2O3 ..
// 14 Total); a column number is 0-based, -1 when the table has no such column.
struct TableLayout {
  char delimiter = ',';  // a tab when the header holds one
  int structure = 1;     // 2 when the Fe2O3 column holds a value in some row
  int nameColumn = -1;   // the sample names; -1: rows are named by their number
  std::array<int, kMaxVariables + 1> valueColumn;  // the oxide (or Total) of each variable
  std::array<int, kMaxVariables + 1> errorColumn;  // "SiO2_err", "SiO2_sd": uncertainties
  std::vector<std::string> headers;                // as they stand, quotes removed
  std::vector<std::string> ignored;                // headers of the columns nothing reads
};

// One data row.
struct TableRow {
  long line = 0;                   // the file line it starts on
  long position = 0;               // 1 for the first row after the header
  SampleRecord record;             // name and value texts 1..VariableCountOf(structure)
  std::vector<std::string> cells;  // every cell as read, for columns other readers use
};

class TableReader {
 public:
  // Reads the header and, when the table has an Fe2O3 column, looks ahead for its first value
  // to learn the structure (rewinding the source afterwards). Throws TableError, NoOxideColumn
  // for a header that names no oxide `use` can take.
  explicit TableReader(TableSource source, TableUse use = TableUse::kAnalyses);

  const TableLayout& Layout() const { return layout_; }

  // The next row; false after the last. Throws TableError for a row whose number of cells
  // differs from the header's, or a value cell that is neither empty, "*" nor a number.
  bool Next(TableRow& row);

 private:
  bool ReadCells(std::vector<std::string>& cells);  // false at the end
  bool Fill();
  bool FillFirstLine();  // false when the table is empty
  void Restart();
  bool ScanForFe2O3();
  void CheckCellCount(const std::vector<std::string>& cells) const;

  TableSource source_;
  TableLayout layout_;
  std::string buffer_;
  std::size_t pos_ = 0, end_ = 0;
  bool ended_ = false;
  long line_ = 1;     // the line the reader is on
  long rowLine_ = 1;  // the line the row being read began on
  long position_ = 0;
};

// Names the column heading `header` stands for: 1..14 (Structure B order) for an oxide or
// the total, and sets `error` for an uncertainty column; 0 for anything else. FeOt, FeO*
// and FeOT mean FeO as total iron and set `totalIron`.
int RecogniseOxide(const std::string& header, bool& error, bool& totalIron);

// True when the heading names `oxide`, a lower-case name such as "li2o" of a column that only
// some readers use, as an oxide column is named (any case, blanks, a unit, a suffix such as
// "_Amp"); never an uncertainty column.
bool NamesExtraOxide(const std::string& header, std::string_view oxide);

// True when the heading names the sample (Sample, Name, Sample_ID, ...); `rank` orders the
// candidates, lower first.
bool RecogniseName(const std::string& header, int& rank);
