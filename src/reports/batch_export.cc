#include "reports/batch_export.h"

#include <optional>

#include "datafile/sample_reader.h"
#include "model/oxide_tables.h"
#include "model/sample_file.h"
#include "platform/codepage/cp437.h"
#include "platform/files.h"
#include "reports/export_ascii.h"
#include "reports/export_text.h"

namespace {

constexpr int kBadUse = 1;
constexpr int kFileFailure = 2;

struct ExportRequest {
  std::string dataFile;  // as given, UTF-8
  int method = 0;
  std::optional<std::string> output;
};

// The code page 437 name that the platform turns back into this UTF-8 path; nothing when the
// path is not UTF-8 or holds a character outside code page 437.
std::optional<std::string> ProgramName(const std::string& path) {
  std::string name;
  for (std::size_t i = 0; i < path.size();) {
    unsigned char lead = static_cast<unsigned char>(path[i]);
    int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : 0;
    if (length == 0 || i + length > path.size()) return std::nullopt;
    char32_t c = length == 1 ? lead : length == 2 ? lead & 0x1F : lead & 0x0F;
    for (int k = 1; k < length; ++k) {
      unsigned char next = static_cast<unsigned char>(path[i + k]);
      if ((next >> 6) != 0x2) return std::nullopt;
      c = (c << 6) | (next & 0x3F);
    }
    i += length;
    if (c < 0x80) {
      name += static_cast<char>(c);
      continue;
    }
    int code = platform::UnicodeToCp437(c);
    if (code < 0) return std::nullopt;
    name += static_cast<char>(code);
  }
  return name;
}

// What a failed system call means, for the one line on stderr.
std::string SystemReason(const platform::IoError& e) {
  switch (e.number) {
    case platform::kDiskFull:
      return "disk full";
    case platform::kAccessError:
      return "access refused";
    case platform::kPathNotFound:
      return "no such file or folder";
    case platform::kDeviceError:
      return "device error";
    default:
      return "file error " + std::to_string(e.number);
  }
}

int Fail(std::FILE* err, int status, const std::string& message) {
  std::fprintf(err, "kaldorix export: %s\n", message.c_str());
  return status;
}

// Takes the value of `option` from "--option=VALUE" or "--option VALUE".
bool TakeOption(const std::vector<std::string>& arguments, std::size_t& i,
                const std::string& option, std::optional<std::string>& value, std::string& error) {
  const std::string& word = arguments[i];
  std::string text;
  if (word == option) {
    if (i + 1 >= arguments.size()) {
      error = option + " needs a value";
      return true;
    }
    text = arguments[++i];
  } else if (word.rfind(option + "=", 0) == 0) {
    text = word.substr(option.size() + 1);
  } else {
    return false;
  }
  if (value)
    error = option + " given twice";
  else if (text.empty())
    error = option + " needs a value";
  value = text;
  return true;
}

// The request, or the reason why the words are no export command.
std::optional<ExportRequest> ParseExport(const std::vector<std::string>& arguments,
                                         std::string& error) {
  ExportRequest request;
  std::optional<std::string> dataFile, method;
  for (std::size_t i = 1; i < arguments.size() && error.empty(); ++i) {
    const std::string& word = arguments[i];
    if (TakeOption(arguments, i, "--method", method, error)) continue;
    if (TakeOption(arguments, i, "--output", request.output, error)) continue;
    if (word.size() > 1 && word[0] == '-') {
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

// Reads the data file into memory as the open file, with its structure's tables; an empty
// text when it went well, else the reason.
std::string OpenDataFile(const std::string& name) {
  std::string bytes;
  try {
    bytes = platform::ReadWholeFile(name);
  } catch (const platform::IoError& e) {
    return SystemReason(e);
  }
  try {
    SampleFileContents contents = ReadSampleFile(bytes, sampleFile);
    sampleFile.structure = contents.structure;
    sampleFile.sampleCount = contents.sampleCount;
  } catch (const platform::IoError& e) {
    return e.what();  // the reader says what is wrong with the contents
  }
  sampleFile.fileName = name;
  sampleFile.fileOpen = true;
  LoadStructureTables(sampleFile.structure);
  return "";
}

int RunExport(const ExportRequest& request, std::FILE* out, std::FILE* err) {
  std::optional<std::string> dataName = ProgramName(request.dataFile);
  if (!dataName) return Fail(err, kFileFailure, request.dataFile + ": name not in code page 437");
  std::string failure = OpenDataFile(*dataName);
  if (!failure.empty()) return Fail(err, kFileFailure, request.dataFile + ": " + failure);

  std::optional<std::string> outputName;
  if (request.output) {
    outputName = ProgramName(*request.output);
    if (!outputName)
      return Fail(err, kFileFailure, *request.output + ": name not in code page 437");
    if (IsRefusedExportName(*outputName))
      return Fail(err, kBadUse, *request.output + ": refused: the data file itself or a .EXE name");
  }

  std::string text = ExportText(request.method);
  if (!outputName) {
    if (std::fwrite(text.data(), 1, text.size(), out) != text.size() || std::fflush(out) != 0)
      return Fail(err, kFileFailure, "standard output: write error");
    return 0;
  }
  try {
    // Never a partial file under the given name: a new file beside it, renamed when complete.
    // A device or pipe (/dev/null, a FIFO) is written as it is; replacing it would destroy it.
    if (platform::IsStreamFile(*outputName))
      platform::WriteWholeFile(*outputName, text);
    else
      platform::ReplaceFile(*outputName, text);
  } catch (const platform::IoError& e) {
    return Fail(err, kFileFailure, *request.output + ": " + SystemReason(e));
  }
  return 0;
}

}  // namespace

bool IsBatchCommand(std::string_view word) { return word == "export"; }

int RunBatchCommand(const std::vector<std::string>& arguments, std::FILE* out, std::FILE* err) {
  if (arguments.empty() || !IsBatchCommand(arguments[0]))
    return Fail(err, kBadUse, "unknown command");
  std::string error;
  std::optional<ExportRequest> request = ParseExport(arguments, error);
  if (!request) return Fail(err, kBadUse, error);
  return RunExport(*request, out, err);
}
