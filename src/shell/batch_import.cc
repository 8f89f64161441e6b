#include "shell/batch_import.h"

#include <optional>

#include "datafile/sample_writer.h"
#include "input/table_import.h"
#include "input/table_reader.h"
#include "model/oxide_tables.h"
#include "model/sample_file.h"
#include "platform/codepage/cp437.h"
#include "platform/files.h"
#include "platform/outputs.h"
#include "shell/batch_options.h"
#include "shell/batch_progress.h"

namespace {

struct ImportRequest {
  std::string dataFile;  // as given, UTF-8
  std::string table;     // as given; "-" is standard input
  int create = 0;        // the structure of a new data file, 0 to add to an existing one
};

std::optional<ImportRequest> ParseImport(const std::vector<std::string>& arguments,
                                         std::string& error) {
  ImportRequest request;
  std::optional<std::string> dataFile, table, create;
  for (std::size_t i = 1; i < arguments.size() && error.empty(); ++i) {
    const std::string& word = arguments[i];
    if (TakeOption(arguments, i, "--from", table, error)) continue;
    if (TakeOption(arguments, i, "--create", create, error)) continue;
    TakeDataFile(word, dataFile, error);
  }
  if (error.empty() && !dataFile) error = "no data file named";
  if (error.empty() && *dataFile == "-") error = "the data file cannot be standard input";
  if (error.empty() && !table) error = "--from is missing";
  if (error.empty() && create) {
    if (*create == "A" || *create == "a")
      request.create = 1;
    else if (*create == "B" || *create == "b")
      request.create = 2;
    else
      error = "--create takes A or B, not " + *create;
  }
  if (!error.empty()) return std::nullopt;
  request.dataFile = *dataFile;
  request.table = *table;
  return request;
}

// The data file in memory: a new one of the requested structure, or the one on disk. The
// reason it cannot be had, with its status, or "".
std::string PrepareDataFile(const ImportRequest& request, const std::string& name, int& status) {
  status = kExitFileFailure;
  if (request.create) {
    if (platform::RegularFileAt(name) || platform::IsStreamFile(name)) {
      status = kExitBadUse;
      return "exists: leave out --create to add to it";
    }
    ResetSampleFile();
    sampleFile.structure = request.create;
    sampleFile.fileName = name;
    sampleFile.fileOpen = true;
    LoadStructureTables(request.create);
    return "";
  }
  if (!platform::RegularFileAt(name)) return "no such data file (--create A or B makes one)";
  return OpenBatchDataFile(request.dataFile);
}

const char* StructureText(int structure) {
  return structure == 2 ? "structure B (with Fe2O3)" : "structure A (without Fe2O3)";
}

// Reads the table into sampleFile; the reason it was refused, or "".
std::string ImportRows(const std::string& given, TableImport& import, std::FILE* err) {
  std::string reason;
  std::optional<platform::InputStream> input = OpenBatchInput(given, reason);
  if (!input) return reason;
  std::string pending;
  long long bytesRead = 0;
  try {
    TableReader reader(BatchTableSource(*input, pending, bytesRead));
    const TableLayout& layout = reader.Layout();
    if (layout.structure != sampleFile.structure)
      return std::string("a table of ") + StructureText(layout.structure) + " for a data file of " +
             StructureText(sampleFile.structure);
    const bool shown = platform::IsTerminal(err);
    BatchProgress progress(err, shown, shown ? input->Size() : 0);
    TableRow row;
    while (reader.Next(row)) {
      progress.Update(row.position, bytesRead);
      const std::string line = "line " + std::to_string(row.line) + ": ";
      std::optional<std::string> name = platform::Utf8ToCp437(row.record.name);
      if (!name) return line + "a name with a character outside code page 437";
      row.record.name = *name;
      reason = UnstorableReason(row.record.name);
      if (!reason.empty())
        return line + "a name with " + reason + ", which a data file cannot hold";
      for (int v = 1; v <= sampleFile.variableCount; ++v) {
        reason = UnstorableReason(row.record.values[v]);
        if (!reason.empty())
          return line + variableNames[v] + " of " + reason + ", which a data file cannot hold";
      }
      ImportTableSample(row.record, import);
    }
  } catch (const TableError& e) {
    return e.what();
  } catch (const platform::IoError& e) {
    return SystemReason(e);
  }
  return "";
}

int RunImport(const ImportRequest& request, std::FILE* err) {
  auto fail = [err](int status, const std::string& message) {
    return FailBatch(err, "import", status, message);
  };
  std::optional<std::string> name = ProgramName(request.dataFile);
  if (!name) return fail(kExitFileFailure, request.dataFile + ": name not in code page 437");
  int status = 0;
  std::string reason = PrepareDataFile(request, *name, status);
  if (!reason.empty()) return fail(status, request.dataFile + ": " + reason);
  const int before = sampleFile.sampleCount;

  TableImport import;
  reason = ImportRows(request.table, import, err);
  if (!reason.empty()) return fail(kExitFileFailure, request.table + ": " + reason);
  if (!import.refused.empty()) {
    const std::size_t added = static_cast<std::size_t>(import.appended) + import.refused.size();
    return fail(kExitFileFailure, request.dataFile + ": " + std::to_string(before) +
                                      " samples and " + std::to_string(added) +
                                      " new ones pass 300: " + std::to_string(import.appended) +
                                      " of them fit; nothing written");
  }
  try {
    platform::ReplaceFile(*name, SampleFileText(sampleFile));
  } catch (const platform::IoError& e) {
    return fail(kExitFileFailure, request.dataFile + ": " + SystemReason(e));
  }
  return 0;
}

}  // namespace

int RunImportCommand(const std::vector<std::string>& arguments, std::FILE*, std::FILE* err) {
  std::string error;
  std::optional<ImportRequest> request = ParseImport(arguments, error);
  if (!request) return FailBatch(err, "import", kExitBadUse, error);
  return RunImport(*request, err);
}
