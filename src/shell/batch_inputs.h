#pragma once
// The inputs of the commands that read analyses from data files and tables alike (names,
// figure): each INPUT is a data file, whose first character is its structure digit, or a
// CSV/TSV table.

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

#include "input/table_reader.h"
#include "model/sample_file.h"

// One sample as it is read, the tables of its structure loaded.
struct InputSample {
  const SampleRecord& record;
  std::string_view name;                // UTF-8
  long position;                        // in its input, from 1
  long long bytesRead;                  // of the input so far
  const TableLayout* layout = nullptr;  // a table's, else nullptr
  const TableRow* row = nullptr;        // the table's row, else nullptr
};

// What a command does with each sample: "" to go on, else the reason to stop.
using InputVisitor = std::function<std::string(const InputSample& sample)>;

// Reads INPUT `given` ("-" for standard input) sample by sample; a table's ignored columns
// are listed once on `err` ("kaldorix COMMAND: INPUT: columns ignored: ..."). The reason of a
// failure, naming the input, or the first reason `visit` gives; "" when all went well.
// `bytesRead` ends as the bytes read of the input.
std::string ReadBatchInput(const std::string& given, std::string_view command, std::FILE* err,
                           const InputVisitor& visit, long long& bytesRead);
