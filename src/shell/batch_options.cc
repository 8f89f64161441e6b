#include "shell/batch_options.h"

#include "datafile/load_data_file.h"
#include "datafile/sample_reader.h"
#include "model/sample_file.h"
#include "platform/codepage/cp437.h"
#include "platform/files.h"

int FailBatch(std::FILE* err, const std::string& command, int status, const std::string& message) {
  std::string who = command.empty() ? "kaldorix" : "kaldorix " + command;
  std::fprintf(err, "%s: %s\n", who.c_str(), message.c_str());
  return status;
}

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

std::optional<std::string> ProgramName(const std::string& path) {
  return platform::Utf8ToCp437(path);
}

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

void TakeDataFile(const std::string& word, std::optional<std::string>& dataFile,
                  std::string& error) {
  if (word.size() > 1 && word[0] == '-')
    error = "unknown option " + word;
  else if (dataFile)
    error = "one data file only";
  else
    dataFile = word;
}

std::optional<std::string> OutputBesideDataFile(const std::optional<std::string>& given,
                                                BatchFailure& failure) {
  if (!given) return std::nullopt;
  std::optional<std::string> name = ProgramName(*given);
  if (!name)
    failure = {kExitFileFailure, *given + ": name not in code page 437"};
  else if (platform::SameFile(*name, sampleFile.fileName))
    failure = {kExitBadUse, *given + ": refused: the data file itself"};
  return name;
}

std::string OpenBatchDataFile(const std::string& given) {
  std::string reason;
  std::optional<platform::InputStream> input = OpenBatchInput(given, reason);
  if (!input) return reason;
  input->ForgetStart();
  std::string bytes;
  reason = ReadAllInput(*input, kMaxDataFileBytes, bytes);
  if (!reason.empty()) return reason;
  try {
    // Standard input has no name that an output could repeat.
    LoadDataFile(given == "-" ? "" : *ProgramName(given), bytes);
  } catch (const platform::IoError& e) {
    return e.what();  // the reader says what is wrong with the contents
  }
  return "";
}

std::string WriteBatchOutput(const std::optional<std::string>& outputName, const std::string& text,
                             std::FILE* out) {
  if (!outputName) {
    if (std::fwrite(text.data(), 1, text.size(), out) != text.size() || std::fflush(out) != 0)
      return "standard output: write error";
    return "";
  }
  try {
    // Never a partial file under the given name: a new file beside it, renamed when complete.
    // A device or pipe (/dev/null, a FIFO) is written as it is; replacing it would destroy it.
    if (platform::IsStreamFile(*outputName))
      platform::WriteWholeFile(*outputName, text);
    else
      platform::ReplaceFile(*outputName, text);
  } catch (const platform::IoError& e) {
    return SystemReason(e);
  }
  return "";
}

BatchOutput::~BatchOutput() {
  if (toFile_) platform::AbandonOutput(file_);
}

std::string BatchOutput::Open(const std::optional<std::string>& outputName) {
  if (!outputName) return "";
  try {
    file_ = platform::BeginOutput(*outputName);
  } catch (const platform::IoError& e) {
    return SystemReason(e);
  }
  toFile_ = true;
  return "";
}

std::string BatchOutput::Write() {
  if (text_.empty()) return "";
  if (!toFile_) {
    if (std::fwrite(text_.data(), 1, text_.size(), out_) != text_.size()) return "write error";
  } else {
    try {
      platform::WriteOutput(file_, text_.data(), text_.size());
    } catch (const platform::IoError& e) {
      return SystemReason(e);
    }
  }
  text_.clear();
  return "";
}

std::string BatchOutput::Drain() {
  constexpr std::size_t kPiece = 1 << 20;
  return text_.size() < kPiece ? "" : Write();
}

std::string BatchOutput::Finish() {
  std::string reason = Write();
  if (!reason.empty()) return reason;
  if (!toFile_) return std::fflush(out_) == 0 ? "" : "write error";
  toFile_ = false;
  try {
    platform::FinishOutput(file_);
  } catch (const platform::IoError& e) {
    return SystemReason(e);
  }
  return "";
}

void BatchOutput::EndAfterFailure() {
  if (toFile_ && !file_.tempPath.empty()) return;
  Write();  // a second failure has nobody left to tell
  if (!toFile_) std::fflush(out_);
}

std::optional<platform::InputStream> OpenBatchInput(const std::string& given, std::string& reason) {
  if (given == "-") return platform::InputStream::StandardInput();
  std::optional<std::string> name = ProgramName(given);
  if (!name) {
    reason = "name not in code page 437";
    return std::nullopt;
  }
  try {
    return platform::InputStream::Open(*name);
  } catch (const platform::IoError& e) {
    reason = e.number == platform::kAccessError ? "access refused (or a folder)" : SystemReason(e);
  }
  return std::nullopt;
}

TableSource BatchTableSource(platform::InputStream& input, std::string& pending,
                             long long& bytesRead) {
  TableSource source;
  source.read = [&input, &pending, &bytesRead](char* buffer, std::size_t n) -> std::size_t {
    std::size_t got;
    if (!pending.empty()) {
      got = pending.copy(buffer, n);
      pending.erase(0, got);
    } else {
      got = input.Read(buffer, n);
    }
    bytesRead += static_cast<long long>(got);
    return got;
  };
  source.rewind = [&input, &pending, &bytesRead]() {
    pending.clear();
    bytesRead = 0;
    input.Rewind();
  };
  source.forgetStart = [&input]() { input.ForgetStart(); };
  return source;
}

std::string ReadAllInput(platform::InputStream& input, std::size_t limit, std::string& bytes) {
  char buffer[65536];
  try {
    while (std::size_t n = input.Read(buffer, sizeof buffer)) {
      bytes.append(buffer, n);
      if (bytes.size() > limit) return "larger than a data file can be";
    }
  } catch (const platform::IoError& e) {
    return SystemReason(e);
  }
  return "";
}
