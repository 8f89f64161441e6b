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
                                       std::string& error) {
  TableRequest request;
  std::optional<std::string> dataFile;
  for (std::size_t i = 1; i < arguments.size() && error.empty(); ++i) {
    const std::string& word = arguments[i];
    if (TakeOption(arguments, i, "--sample", request.sample, error)) continue;
    if (TakeOption(arguments, i, "--output", request.output, error)) continue;
    TakeDataFile(word, dataFile, error);
  }
  if (error.empty() && !dataFile) error = "no data file named";
  if (!error.empty()) return std::nullopt;
  request.dataFile = *dataFile;
  return request;
}

int RunTable(const TableRequest& request, std::FILE* out, std::FILE* err) {
  std::string failure = OpenBatchDataFile(request.dataFile);
  if (!failure.empty())
    return FailBatch(err, "table", kExitFileFailure, request.dataFile + ": " + failure);

  int first = 1;
  int last = sampleFile.sampleCount;
  if (request.sample) {
    // Found as the sample-number dialog finds it: names compared in upper case, the last
    // match taken.
    std::optional<std::string> name = ProgramName(*request.sample);
    if (!name || !FindSample(*name))
      return FailBatch(err, "table", kExitBadUse,
                       "no sample " + *request.sample + " in " + request.dataFile);
    first = last = currentSample;
  }

  BatchFailure refused;
  std::optional<std::string> outputName = OutputBesideDataFile(request.output, refused);
  if (refused.status != 0) return FailBatch(err, "table", refused.status, refused.message);
  // A file without samples gives no tables: standard output gets nothing and FILE becomes
  // empty, so that no tables of an earlier run stay behind under its name.
  std::string written = WriteBatchOutput(outputName, FormulaTablesText(first, last), out);
  if (!written.empty())
    return FailBatch(err, "table", kExitFileFailure,
                     (request.output ? *request.output + ": " : "") + written);
  return 0;
}

}  // namespace

int RunTableCommand(const std::vector<std::string>& arguments, std::FILE* out, std::FILE* err) {
  std::string error;
  std::optional<TableRequest> request = ParseTable(arguments, error);
  if (!request) return FailBatch(err, "table", kExitBadUse, error);
  return RunTable(*request, out, err);
}
