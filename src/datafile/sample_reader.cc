// SPDX-License-Identifier: MIT
#include "datafile/sample_reader.h"

#include <cstring>

#include "formula/lane_ops.h"
#include "platform/errors.h"

namespace {

constexpr char kCtrlZ = 26;
constexpr std::size_t kMaxFieldLength = 255;

// The field-by-field reader over a file's bytes; a Ctrl-Z ends the file like its physical end.
class FieldReader {
 public:
  explicit FieldReader(const std::string& bytes)
      : pos_(bytes.data()), end_(bytes.data() + bytes.size()) {
    if (const void* ctrlZ = std::memchr(pos_, kCtrlZ, bytes.size()))
      end_ = static_cast<const char*>(ctrlZ);
  }

  // Tested before a sample's name, before any blank is skipped.
  bool AtEnd() const { return pos_ == end_; }

  // The structure number: up to the next comma, blank or line end.
  std::string ReadBareField() {
    SkipBlanks();
    RequireMore("data file is empty");
    std::string field;
    TakeBare(", \r\n", field);
    ConsumeSeparator();
    return field;
  }

  // A name or value into `field`, which keeps its old text when this throws: quoted up to the
  // closing quote, or bare up to the next comma or line end (blanks inside and at its end
  // belong to it). `ending` says what running out here means.
  void ReadTextField(std::string& field, const char* ending = "data file ends inside a sample") {
    SkipBlanks();
    RequireMore(ending);
    if (*pos_ == '"') {
      const char* start = ++pos_;
      pos_ = FindQuote(pos_, end_);
      Take(start, pos_, field);
      if (pos_ != end_) ++pos_;  // an unclosed quote ends at the end of the file
    } else {
      TakeBare(",\r\n", field);
    }
    ConsumeSeparator();
  }

 private:
  // The first double quote from p on, or end: sixteen bytes at a time while as many are left.
  static const char* FindQuote(const char* p, const char* end) {
    for (; end - p >= 16; p += 16) {
      const unsigned found = MatchingBytes16(p, '"');
      if (found != 0) return p + __builtin_ctz(found);
    }
    while (p != end && *p != '"') ++p;
    return p;
  }

  static bool IsOneOf(char c, const char* set) {
    for (; *set; ++set)
      if (c == *set) return true;
    return false;
  }

  void SkipBlanks() {
    while (pos_ != end_ && *pos_ == ' ') ++pos_;
  }

  void SkipLineFeeds() {
    while (pos_ != end_ && *pos_ == '\n') ++pos_;
  }

  void RequireMore(const char* ending) const {
    if (AtEnd()) throw platform::IoError(platform::kReadPastEnd, ending);
  }

  // A bare field up to one of `stops`. The writer quotes every field and cannot write a
  // double quote inside one: a file that holds one is refused rather than saved unreadably.
  void TakeBare(const char* stops, std::string& field) {
    const char* start = pos_;
    while (pos_ != end_ && !IsOneOf(*pos_, stops)) {
      if (*pos_ == '"')
        throw platform::IoError(platform::kFormatError, "data file field holds a double quote");
      ++pos_;
    }
    Take(start, pos_, field);
  }

  static void Take(const char* start, const char* stop, std::string& field) {
    if (static_cast<std::size_t>(stop - start) > kMaxFieldLength)
      throw platform::IoError(platform::kOtherFileError, "data file field over 255 characters");
    field.assign(start, stop);
  }

  // Blanks and tabs, then one comma or one line end. A line end is a CR or an LF with the LFs
  // after it; once it holds an LF, one CR and the LFs after that belong to it too, so CR LF
  // CR LF and LF LF alike swallow one empty line. Any other character begins the next field.
  void ConsumeSeparator() {
    while (pos_ != end_ && (*pos_ == ' ' || *pos_ == '\t')) ++pos_;
    if (pos_ == end_) return;
    const char c = *pos_;
    if (c == ',') {
      ++pos_;
      return;
    }
    if (c != '\r' && c != '\n') return;
    if (c == '\r') ++pos_;
    const char* lineFeedsFrom = pos_;
    SkipLineFeeds();
    if (pos_ != lineFeedsFrom && pos_ != end_ && *pos_ == '\r') {
      ++pos_;
      SkipLineFeeds();
    }
  }

  const char* pos_;  // never beyond end_
  const char* end_;
};

}  // namespace

SampleFileContents ReadSampleFile(const std::string& bytes, SampleFile& file) {
  FieldReader reader(bytes);
  double number = LeadingNumber(reader.ReadBareField());
  if (number != 1.0 && number != 2.0)
    throw platform::IoError(platform::kFormatError, "data file structure number is not 1 or 2");
  int structure = static_cast<int>(number);
  int variableCount = VariableCountOf(structure);
  int readIndex = 1;
  std::string name;
  while (!reader.AtEnd()) {
    reader.ReadTextField(name, "data file ends in blanks after its last sample");
    // A 301st sample would be dropped by the next update of the file: refuse the file.
    if (readIndex > kMaxSamples)
      throw platform::IoError(platform::kOtherFileError, "data file holds over 300 samples");
    SampleRecord& record = file.records[readIndex];
    record.name = name;
    for (int v = 1; v <= variableCount; ++v) reader.ReadTextField(record.values[v]);
    ++readIndex;
  }
  return {structure, readIndex - 1};
}
