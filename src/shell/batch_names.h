// SPDX-License-Identifier: MIT
#pragma once
// kaldorix names INPUT... [--format=tsv|csv|json|jsonl] [--output FILE]: group, name and
// formula of every sample under all five methods, with warnings, from data files and tables.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "reports/analysis_results.h"
#include "reports/names_records.h"
#include "reports/record_writer.h"
#include "shell/batch_options.h"

int RunNamesCommand(const BatchCall& call);

// A table handed over as its text (a front end's data frame written as CSV), read where an
// input of its name is.
struct NamesTableText {
  std::string name;
  std::string text;
};

// The names command for a front end other than the command line (the Python module): the
// same words (arguments[0] "names", inputs and options, without --format and --output) and the
// same records, held in `held` column by column; an input named by one of `tables` is read
// from its text. What the command writes on standard error goes to `messages`; the exit
// status is the command's. `expectedRecords`, when known, saves the columns growing.
int RunNamesHeld(const std::vector<std::string>& arguments,
                 const std::vector<NamesTableText>& tables, std::vector<RecordColumn>& held,
                 std::string& messages, std::size_t expectedRecords = 0);

// The same run over the same inputs, without --uncertainty, handing each sample's results to
// `take` instead of writing records.
using SampleTaker = std::function<void(const SampleOrigin& origin, const AnalysisResults& results)>;
int RunNamesTaking(const std::vector<std::string>& arguments,
                   const std::vector<NamesTableText>& tables, const SampleTaker& take,
                   std::string& messages);
