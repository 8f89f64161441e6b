// SPDX-License-Identifier: MIT
#pragma once
// The fields of an import file: separated by a comma or a line end; a field in double quotes
// may hold both. A Ctrl-Z ends the file like its physical end.

#include <cstddef>
#include <string>

class ImportFieldReader {
 public:
  explicit ImportFieldReader(const std::string& bytes);

  // Nothing is left; tested before a field, before any blank is skipped.
  bool AtEnd() const { return pos_ >= end_; }

  // The next field's text, quotes dropped, any length; the separator after it is consumed.
  // At the end of the file the field is empty.
  std::string ReadField();

 private:
  void ConsumeSeparator();

  const std::string& bytes_;
  std::size_t pos_ = 0;
  std::size_t end_;
};
