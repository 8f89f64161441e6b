// SPDX-License-Identifier: MIT
#include "input/import_fields.h"

namespace {

constexpr char kCtrlZ = 26;

bool EndsBareField(char c) { return c == ',' || c == '\r' || c == '\n'; }

}  // namespace

ImportFieldReader::ImportFieldReader(const std::string& bytes) : bytes_(bytes) {
  std::size_t ctrlZ = bytes.find(kCtrlZ);
  end_ = ctrlZ == std::string::npos ? bytes.size() : ctrlZ;
}

std::string ImportFieldReader::ReadField() {
  while (pos_ < end_ && bytes_[pos_] == ' ') ++pos_;
  std::size_t start = pos_;
  std::string field;
  if (pos_ < end_ && bytes_[pos_] == '"') {
    start = ++pos_;
    while (pos_ < end_ && bytes_[pos_] != '"') ++pos_;
    field = bytes_.substr(start, pos_ - start);
    if (pos_ < end_) ++pos_;  // an unclosed quote ends at the end of the file
  } else {
    while (pos_ < end_ && !EndsBareField(bytes_[pos_])) ++pos_;
    field = bytes_.substr(start, pos_ - start);
  }
  ConsumeSeparator();
  return field;
}

// Blanks and tabs, then one comma or one line end: a CR, an LF, or the two together in either
// order, so that an empty line is an empty field. Any other character begins the next field.
void ImportFieldReader::ConsumeSeparator() {
  while (pos_ < end_ && (bytes_[pos_] == ' ' || bytes_[pos_] == '\t')) ++pos_;
  if (pos_ >= end_) return;
  char c = bytes_[pos_];
  if (c == ',') {
    ++pos_;
  } else if (c == '\r' || c == '\n') {
    ++pos_;
    char partner = c == '\r' ? '\n' : '\r';
    if (pos_ < end_ && bytes_[pos_] == partner) ++pos_;
  }
}
