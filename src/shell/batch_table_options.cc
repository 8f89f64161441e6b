// SPDX-License-Identifier: MIT
#include "shell/batch_table_options.h"

#include <optional>

#include "input/table_cells.h"

namespace {

// The columns nothing reads, for the note; one without a heading (as a header ending in a
// comma has) said so.
std::string IgnoredColumns(const std::vector<std::string>& ignored) {
  std::string list;
  for (const std::string& header : ignored)
    list += (list.empty() ? "" : ", ") +
            (header.empty() ? std::string("a column without a heading") : ShownText(header));
  return list;
}

}  // namespace

bool TakeTableOption(const std::vector<std::string>& arguments, std::size_t& i,
                     TableOptions& options, BatchFailure& error) {
  std::optional<std::string> value;
  if (TakeOption(arguments, i, "--ignore", value, error)) {
    if (value) options.ignore.push_back(*value);
    return true;
  }
  if (!TakeOption(arguments, i, "--phase", value, error)) return false;
  if (!options.phase.empty())
    error = Fault(BatchFault::kGivenTwice, "", {"--phase"});
  else if (value)
    options.phase = *value;
  return true;
}

void TableNotes::Print(const TableReader& reader) {
  if (!ignoredPrinted_ && !ignored_.empty())
    NoteBatch(call_, Fault(BatchFault::kColumnsIgnored, table_, {IgnoredColumns(ignored_)}));
  ignoredPrinted_ = true;
  const std::vector<std::string> notes = reader.Notes();
  for (; printed_ < notes.size(); ++printed_)
    NoteBatch(call_, Fault(BatchFault::kTableNote, table_, {notes[printed_]}));
}
