#include "shell/batch_names.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <optional>

#include "datafile/sample_reader.h"
#include "input/table_reader.h"
#include "model/oxide_tables.h"
#include "model/sample_file.h"
#include "platform/codepage/cp437.h"
#include "platform/files.h"
#include "platform/input_stream.h"
#include "reports/analysis_results.h"
#include "reports/names_records.h"
#include "reports/record_writer.h"
#include "shell/batch_names_uncertainty.h"
#include "shell/batch_options.h"
#include "shell/batch_progress.h"
#include "uncertainty/draw_scheduler.h"

namespace {

struct NamesRequest {
  std::vector<std::string> inputs;  // as given, UTF-8; "-" is standard input
  RecordFormat format = RecordFormat::kTsv;
  std::optional<std::string> output;
  UncertaintyOptions uncertaintyOptions;
  UncertaintySettings uncertainty;
};

std::optional<NamesRequest> ParseNames(const std::vector<std::string>& arguments,
                                       std::string& error) {
  NamesRequest request;
  std::optional<std::string> format;
  for (std::size_t i = 1; i < arguments.size() && error.empty(); ++i) {
    const std::string& word = arguments[i];
    if (TakeOption(arguments, i, "--format", format, error)) continue;
    if (TakeOption(arguments, i, "--output", request.output, error)) continue;
    if (TakeUncertaintyOption(arguments, i, request.uncertaintyOptions, error)) continue;
    if (word.size() > 1 && word[0] == '-')
      error = "unknown option " + word;
    else
      request.inputs.push_back(word);
  }
  if (error.empty() && request.inputs.empty()) error = "no input named";
  if (error.empty())
    request.uncertainty = CheckUncertaintyOptions(request.uncertaintyOptions, error);
  if (error.empty() && format) {
    if (*format == "tsv")
      request.format = RecordFormat::kTsv;
    else if (*format == "csv")
      request.format = RecordFormat::kCsv;
    else if (*format == "json")
      request.format = RecordFormat::kJson;
    else if (*format == "jsonl")
      request.format = RecordFormat::kJsonLines;
    else
      error = "--format takes tsv, csv, json or jsonl, not " + *format;
  }
  if (!error.empty()) return std::nullopt;
  return request;
}

// A sample whose records wait for its draws.
struct PendingSample {
  std::string source, sample;
  long position = 0;
  std::unique_ptr<AnalysisResults> results;
  long long bytesRead = 0;  // of the run, when the sample was read
};

// The state of one run: where records go and how far it has come.
struct NamesRun {
  BatchOutput& output;
  RecordWriter& writer;
  BatchProgress& progress;
  std::string outputLabel;                           // what an output failure names
  const UncertaintySettings* uncertainty = nullptr;  // with --uncertainty
  std::unique_ptr<DrawScheduler> scheduler{};        // with --uncertainty
  std::size_t window = 1;                            // samples whose draws may be under way at once
  std::deque<PendingSample> pending{};  // in the order the scheduler hands their draws back
  std::unique_ptr<AnalysisResults> results = std::make_unique<AnalysisResults>();
  std::unique_ptr<SampleFile> dataFile = std::make_unique<SampleFile>();
  long samples = 0;
  long long bytesBefore = 0;  // input bytes of the inputs done
};

// A data file's first field is its structure digit; a table begins with a heading.
bool LooksLikeDataFile(const std::string& start) {
  for (char c : start) {
    if (c == ' ') continue;
    return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
  }
  return false;
}

// After a sample's records: the progress line, and the output drained once it has grown. The
// reason of an output failure, or "".
std::string Written(NamesRun& run, long long bytesRead) {
  run.progress.Update(++run.samples, bytesRead);
  std::string reason = run.output.Drain();
  return reason.empty() ? "" : run.outputLabel + ": " + reason;
}

// Writes the records of the samples whose draws are done, in input order: with `all`, every
// pending one, else as many as are done and, while the window is full, the oldest. The reason
// of an output failure, or "".
std::string WritePending(NamesRun& run, bool all) {
  SampleSpread spread;
  while (!run.pending.empty()) {
    const bool wait = all || run.pending.size() >= run.window;
    if (!run.scheduler->TakeOldest(wait, spread)) break;
    PendingSample& p = run.pending.front();
    WriteNamesRecords(run.writer, {p.source, p.sample, p.position}, *p.results, &spread);
    const long long bytesRead = p.bytesRead;
    run.pending.pop_front();
    std::string reason = Written(run, bytesRead);
    if (!reason.empty()) return reason;
  }
  return "";
}

// Writes one sample's records, or with --uncertainty starts its draws and writes what is done;
// `deviations` are a table row's own. The reason of an output failure, or "".
std::string WriteSample(NamesRun& run, const SampleOrigin& origin, const SampleRecord& record,
                        long long bytesRead, const RowDeviations* deviations = nullptr) {
  if (!run.uncertainty) {
    EvaluateAnalysis(record, *run.results);
    WriteNamesRecords(run.writer, origin, *run.results);
    return Written(run, run.bytesBefore + bytesRead);
  }
  PendingSample p{std::string(origin.source), std::string(origin.sample), origin.position,
                  std::make_unique<AnalysisResults>(), run.bytesBefore + bytesRead};
  EvaluateAnalysis(record, *p.results);
  run.scheduler->Add(std::make_unique<SampleDraws>(
      MakeDrawPlan(record, origin.position, deviations, *run.uncertainty),
      p.results->classification));
  run.pending.push_back(std::move(p));
  return WritePending(run, false);
}

std::string NameDataFile(NamesRun& run, const std::string& given, const std::string& bytes) {
  SampleFile& file = *run.dataFile;
  try {
    SampleFileContents contents = ReadSampleFile(bytes, file);
    file.sampleCount = contents.sampleCount;
    LoadStructureTables(contents.structure);
  } catch (const platform::IoError& e) {
    return given + ": " + e.what();
  }
  for (int s = 1; s <= file.sampleCount; ++s) {
    const std::string name = platform::Cp437ToUtf8(file.records[s].name);
    std::string reason = WriteSample(run, {given, name, s}, file.records[s],
                                     static_cast<long long>(bytes.size()) * s / file.sampleCount);
    if (!reason.empty()) return reason;
  }
  run.bytesBefore += static_cast<long long>(bytes.size());
  return "";
}

std::string NameTable(NamesRun& run, const std::string& given, platform::InputStream& input,
                      std::string start, std::FILE* err) {
  long long bytesRead = 0;
  std::string pending = std::move(start);  // read while looking at the first bytes
  try {
    TableReader reader(BatchTableSource(input, pending, bytesRead));
    const TableLayout& layout = reader.Layout();
    if (!layout.ignored.empty()) {
      std::string list;
      for (const std::string& header : layout.ignored) list += (list.empty() ? "" : ", ") + header;
      std::fprintf(err, "kaldorix names: %s: columns ignored: %s\n", given.c_str(), list.c_str());
    }
    LoadStructureTables(layout.structure);
    TableRow row;
    RowDeviations deviations;
    while (reader.Next(row)) {
      if (run.uncertainty) deviations = ReadRowDeviations(layout, row);
      std::string reason = WriteSample(run, {given, row.record.name, row.position}, row.record,
                                       bytesRead, run.uncertainty ? &deviations : nullptr);
      if (!reason.empty()) return reason;
    }
  } catch (const TableError& e) {
    return given + ": " + e.what();
  } catch (const platform::IoError& e) {
    return given + ": " + SystemReason(e);
  }
  run.bytesBefore += bytesRead;
  return "";
}

// One input, a data file or a table; the reason of a failure, or "".
std::string ReadInput(NamesRun& run, const std::string& given, std::FILE* err) {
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
  if (!LooksLikeDataFile(start)) return NameTable(run, given, *input, std::move(start), err);
  input->ForgetStart();
  reason = ReadAllInput(*input, kMaxDataFileBytes, start);
  if (!reason.empty()) return given + ": " + reason;
  return NameDataFile(run, given, start);
}

// One input, its records all written before the next input loads its tables, also those
// read before a failure; the reason of a failure, or "".
std::string NameInput(NamesRun& run, const std::string& given, std::FILE* err) {
  std::string reason = ReadInput(run, given, err);
  if (!run.uncertainty) return reason;
  std::string written = WritePending(run, true);
  return reason.empty() ? written : reason;
}

long long KnownInputBytes(const std::vector<std::string>& inputs) {
  long long total = 0;
  for (const std::string& given : inputs) {
    std::string reason;
    std::optional<platform::InputStream> input = OpenBatchInput(given, reason);
    if (!input || input->Size() == 0) return 0;
    total += input->Size();
  }
  return total;
}

int RunNames(const NamesRequest& request, std::FILE* out, std::FILE* err) {
  std::optional<std::string> outputName;
  if (request.output) {
    outputName = ProgramName(*request.output);
    if (!outputName)
      return FailBatch(err, "names", kExitFileFailure,
                       *request.output + ": name not in code page 437");
    std::vector<std::string> read = request.inputs;
    if (request.uncertaintyOptions.model) read.push_back(*request.uncertaintyOptions.model);
    for (const std::string& given : read) {
      if (given != "-" && platform::SameFile(*outputName, ProgramName(given).value_or("")))
        return FailBatch(err, "names", kExitBadUse, *request.output + ": refused: it is an input");
    }
  }
  UncertaintySettings uncertainty = request.uncertainty;
  if (request.uncertaintyOptions.model) {
    std::string reason = ReadModelFile(*request.uncertaintyOptions.model, uncertainty);
    if (!reason.empty()) return FailBatch(err, "names", kExitFileFailure, reason);
  }
  BatchOutput output(out);
  std::string reason = output.Open(outputName);
  if (!reason.empty())
    return FailBatch(err, "names", kExitFileFailure, *request.output + ": " + reason);
  const bool drawn = request.uncertaintyOptions.wanted;
  RecordWriter writer(request.format, NamesColumns(drawn), output.Text());
  const bool shown = platform::IsTerminal(err);
  // A sample's draws take a thousand times as long as the sample alone.
  BatchProgress progress(err, shown, shown ? KnownInputBytes(request.inputs) : 0, drawn ? 1 : 64);
  NamesRun run{output, writer, progress, request.output.value_or("standard output")};
  if (drawn) {
    run.uncertainty = &uncertainty;
    const int threads = uncertainty.threads;
    run.scheduler = std::make_unique<DrawScheduler>(threads);
    // A few samples per thread keep every thread busy; a bound on the draws held at once
    // keeps a run of many draws within memory.
    constexpr long kDrawsHeld = 1L << 20;
    run.window = static_cast<std::size_t>(
        std::max(1L, std::min<long>(4L * threads, kDrawsHeld / uncertainty.draws)));
  }
  writer.Begin();
  for (const std::string& given : request.inputs) {
    reason = NameInput(run, given, err);
    if (!reason.empty()) {
      output.EndAfterFailure();
      return FailBatch(err, "names", kExitFileFailure, reason);
    }
  }
  writer.End();
  reason = output.Finish();
  if (!reason.empty())
    return FailBatch(err, "names", kExitFileFailure, run.outputLabel + ": " + reason);
  return 0;
}

}  // namespace

int RunNamesCommand(const std::vector<std::string>& arguments, std::FILE* out, std::FILE* err) {
  std::string error;
  std::optional<NamesRequest> request = ParseNames(arguments, error);
  if (!request) return FailBatch(err, "names", kExitBadUse, error);
  return RunNames(*request, out, err);
}
