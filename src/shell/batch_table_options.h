// SPDX-License-Identifier: MIT
#pragma once
// What the commands that read tables (names, import) share: the options that say how to read
// a table's columns, and the notes of a reading on standard error.

#include <cstddef>
#include <string>
#include <vector>

#include "input/table_reader.h"
#include "shell/batch_options.h"

// Takes "--ignore COLUMN" (repeatable) and "--phase SUFFIX" at arguments[i] into `options`,
// advancing i past a separate value; false when the word is neither.
bool TakeTableOption(const std::vector<std::string>& arguments, std::size_t& i,
                     TableOptions& options, BatchFailure& error);

// The notes of one table, each printed once: the columns nothing reads, then the reader's.
class TableNotes {
 public:
  // `ignored`: the headings of the columns nothing reads.
  TableNotes(const BatchCall& call, std::string table, std::vector<std::string> ignored)
      : call_(call), table_(std::move(table)), ignored_(std::move(ignored)) {}

  // Prints the notes the reader has that were not printed yet.
  void Print(const TableReader& reader);

 private:
  const BatchCall& call_;
  std::string table_;
  std::vector<std::string> ignored_;
  bool ignoredPrinted_ = false;
  std::size_t printed_ = 0;
};
