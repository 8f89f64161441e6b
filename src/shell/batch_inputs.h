// SPDX-License-Identifier: MIT
#pragma once
// The inputs of the commands that read analyses from data files and tables alike: each INPUT
// is a data file, whose first character is its structure digit, or a CSV/TSV table.

#include <functional>
#include <string>
#include <string_view>

#include "input/table_reader.h"
#include "model/sample_file.h"
#include "shell/batch_options.h"

// One sample as it is read, the tables of its structure loaded.
struct InputSample {
  const SampleRecord& record;
  std::string_view name;                // UTF-8
  long position;                        // in its input, from 1
  long long bytesRead;                  // of the input so far
  const TableLayout* layout = nullptr;  // a table's, else nullptr
  const TableRow* row = nullptr;        // the table's row, else nullptr
};

// What a command does with each sample: no failure to go on.
using InputVisitor = std::function<BatchFailure(const InputSample& sample)>;

// Reads INPUT `given` ("-" for standard input) sample by sample; a table's ignored columns
// are noted once on the call's stream. The failure, naming the input, or the first failure
// `visit` gives. `bytesRead` ends as the bytes read of the input.
BatchFailure ReadBatchInput(const BatchCall& call, const std::string& given,
                            const InputVisitor& visit, long long& bytesRead);
