#include "shell/batch_export.h"

#include <optional>

#include "model/sample_file.h"
#include "reports/export_text.h"
#include "screen/file_name_field.h"
#include "shell/batch_options.h"

namespace {

struct ExportRequest {
  std::string dataFile;  // as given, UTF-8
  int method = 0;
  std::optional<std::string> output;
};

// The request, or the reason why the words are no export command.
std::optional<ExportRequest> ParseExport(const std::vector<std::string>& arguments,
                                         std::string& error) {
  ExportRequest request;
  std::optional<std::string> dataFile, method;
  for (std::size_t i = 1; i < arguments.size() && error.empty(); ++i) {
    const std::string& word = arguments[i];
    if (TakeOption(arguments, i, "--method", method, error)) continue;
    if (TakeOption(arguments, i, "--output", request.output, error)) continue;
    if (word.size() > 1 && word[0] == '-') {  // "-" alone is standard input
      error = "unknown option " + word;
    } else if (dataFile) {
      error = "one data file only";
    } else {
      dataFile = word;
    }
  }
  if (error.empty() && !dataFile) error = "no data file named";
  if (error.empty() && !method) error = "--method is missing";
  if (error.empty() && !(method->size() == 1 && (*method)[0] >= '1' && (*method)[0] <= '5'))
    error = "--method takes 1 to 5, not " + *method;
  if (!error.empty()) return std::nullopt;
  request.dataFile = *dataFile;
  request.method = (*method)[0] - '0';
  return request;
}

int RunExport(const ExportRequest& request, std::FILE* out, std::FILE* err) {
  std::string failure = OpenBatchDataFile(request.dataFile);
  if (!failure.empty())
    return FailBatch(err, "export", kExitFileFailure, request.dataFile + ": " + failure);

  std::optional<std::string> outputName;
  if (request.output) {
    outputName = ProgramName(*request.output);
    if (!outputName)
      return FailBatch(err, "export", kExitFileFailure,
                       *request.output + ": name not in code page 437");
    if (IsIllegalFileName(*outputName) || IsOpenDataFile(*outputName))
      return FailBatch(err, "export", kExitBadUse,
                       *request.output + ": refused: the data file itself or a .EXE name");
  }

  std::string written = WriteBatchOutput(outputName, ExportText(request.method), out);
  if (!written.empty())
    return FailBatch(err, "export", kExitFileFailure,
                     (request.output ? *request.output + ": " : "") + written);
  return 0;
}

}  // namespace

int RunExportCommand(const std::vector<std::string>& arguments, std::FILE* out, std::FILE* err) {
  std::string error;
  std::optional<ExportRequest> request = ParseExport(arguments, error);
  if (!request) return FailBatch(err, "export", kExitBadUse, error);
  return RunExport(*request, out, err);
}
