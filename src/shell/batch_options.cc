#include "shell/batch_options.h"

#include "datafile/sample_reader.h"
#include "model/oxide_tables.h"
#include "model/sample_file.h"
#include "platform/codepage/cp437.h"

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

std::string OpenBatchDataFile(const std::string& name) {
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
