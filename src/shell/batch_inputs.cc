#include "shell/batch_inputs.h"

#include <memory>
#include <optional>

#include "datafile/sample_reader.h"
#include "model/oxide_tables.h"
#include "platform/codepage/cp437.h"
#include "platform/errors.h"
#include "platform/input_stream.h"
#include "shell/batch_options.h"

namespace {

// A data file's first field is its structure digit; a table begins with a heading.
bool LooksLikeDataFile(const std::string& start) {
  for (char c : start) {
    if (c == ' ') continue;
    return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
  }
  return false;
}

std::string ReadDataFile(const std::string& given, const std::string& bytes,
                         const InputVisitor& visit, long long& bytesRead) {
  auto file = std::make_unique<SampleFile>();
  try {
    SampleFileContents contents = ReadSampleFile(bytes, *file);
    file->sampleCount = contents.sampleCount;
    LoadStructureTables(contents.structure);
  } catch (const platform::IoError& e) {
    return given + ": " + e.what();
  }
  for (int s = 1; s <= file->sampleCount; ++s) {
    const std::string name = platform::Cp437ToUtf8(file->records[s].name);
    bytesRead = static_cast<long long>(bytes.size()) * s / file->sampleCount;
    std::string reason = visit({file->records[s], name, s, bytesRead});
    if (!reason.empty()) return reason;
  }
  bytesRead = static_cast<long long>(bytes.size());
  return "";
}

std::string ReadTable(const std::string& given, std::string_view command, std::FILE* err,
                      platform::InputStream& input, std::string start, const InputVisitor& visit,
                      long long& bytesRead) {
  std::string pending = std::move(start);  // read while looking at the first bytes
  try {
    TableReader reader(BatchTableSource(input, pending, bytesRead));
    const TableLayout& layout = reader.Layout();
    if (!layout.ignored.empty()) {
      std::string list;
      for (const std::string& header : layout.ignored) list += (list.empty() ? "" : ", ") + header;
      std::fprintf(err, "kaldorix %.*s: %s: columns ignored: %s\n",
                   static_cast<int>(command.size()), command.data(), given.c_str(), list.c_str());
    }
    LoadStructureTables(layout.structure);
    TableRow row;
    while (reader.Next(row)) {
      std::string reason =
          visit({row.record, row.record.name, row.position, bytesRead, &layout, &row});
      if (!reason.empty()) return reason;
    }
  } catch (const TableError& e) {
    return given + ": " + e.what();
  } catch (const platform::IoError& e) {
    return given + ": " + SystemReason(e);
  }
  return "";
}

}  // namespace

std::string ReadBatchInput(const std::string& given, std::string_view command, std::FILE* err,
                           const InputVisitor& visit, long long& bytesRead) {
  bytesRead = 0;
  std::string reason;
  std::optional<platform::InputStream> input = OpenBatchInput(given, reason);
  if (!input) return given + ": " + reason;
  std::string start;
  char buffer[4096];
  try {
    while (start.size() < 64) {
      std::size_t n = input->Read(buffer, sizeof buffer);
      if (n == 0) break;
      start.append(buffer, n);
    }
  } catch (const platform::IoError& e) {
    return given + ": " + SystemReason(e);
  }
  if (!LooksLikeDataFile(start))
    return ReadTable(given, command, err, *input, std::move(start), visit, bytesRead);
  input->ForgetStart();
  reason = ReadAllInput(*input, kMaxDataFileBytes, start);
  if (!reason.empty()) return given + ": " + reason;
  return ReadDataFile(given, start, visit, bytesRead);
}
