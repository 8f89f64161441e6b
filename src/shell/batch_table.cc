// SPDX-License-Identifier: MIT
#include "shell/batch_table.h"

#include <optional>

#include "datafile/sample_search.h"
#include "model/sample_file.h"
#include "reports/formula_table.h"
#include "shell/batch_options.h"

namespace {

struct TableRequest {
  std::string dataFile;  // as given, UTF-8
  std::optional<std::string> sample;
  std::optional<std::string> output;
};

// The request, or the reason why the words are no table command.
std::optional<TableRequest> ParseTable(const std::vector<std::string>& arguments,
                                       BatchFailure& error) {
  TableRequest request;
  std::optional<std::string> dataFile;
  for (std::size_t i = 1; i < arguments.size() && !error; ++i) {
    const std::string& word = arguments[i];
    if (TakeOption(arguments, i, "--sample", request.sample, error)) continue;
    if (TakeOption(arguments, i, "--output", request.output, error)) continue;
    TakeDataFile(word, dataFile, error);
  }
  if (!error && !dataFile) error = Fault(BatchFault::kNoDataFile);
  if (error) return std::nullopt;
  request.dataFile = *dataFile;
  return request;
}

int RunTable(const TableRequest& request, const BatchCall& call) {
  BatchFailure failure = OpenBatchDataFile(request.dataFile);
  if (failure) return FailBatch(call, failure);

  int first = 1;
  int last = sampleFile.sampleCount;
  if (request.sample) {
    // Found as the sample-number dialog finds it: names compared in upper case, the last
    // match taken.
    std::optional<std::string> name = ProgramName(*request.sample);
    if (!name || !FindSample(*name))
      return FailBatch(call, Fault(BatchFault::kNoSample, request.dataFile, {*request.sample}));
    first = last = currentSample;
  }

  std::optional<std::string> outputName = OutputBesideDataFile(request.output, failure);
  if (failure) return FailBatch(call, failure);
  // A file without samples gives no tables: standard output gets nothing and FILE becomes
  // empty, so that no tables of an earlier run stay behind under its name.
  failure = WriteBatchOutput(request.output.value_or(""), outputName,
                             FormulaTablesText(first, last), call.out);
  return failure ? FailBatch(call, failure) : 0;
}

}  // namespace

int RunTableCommand(const BatchCall& call) {
  BatchFailure error;
  std::optional<TableRequest> request = ParseTable(call.arguments, error);
  if (!request) return FailBatch(call, error);
  return RunTable(*request, call);
}
