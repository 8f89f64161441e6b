#pragma once
// Tidy records for other programs: TSV, CSV (RFC 4180), a JSON array of objects or JSON
// Lines, written field by field into a text that the caller drains as it grows, so that any
// number of records streams.

#include <string>
#include <string_view>
#include <vector>

enum class RecordFormat { kTsv, kCsv, kJson, kJsonLines };

// `text` as a JSON string, quotes included: control characters escaped, a byte that is no
// UTF-8 replaced by U+FFFD.
void AppendJsonString(std::string& out, std::string_view text);

class RecordWriter {
 public:
  // Records with these columns, in this order, appended to `out`.
  RecordWriter(RecordFormat format, std::vector<std::string> columns, std::string& out);

  void Begin();  // the header row, or the opening bracket
  void End();    // the closing bracket

  void BeginRecord();
  void EndRecord();
  // The fields of a record, one per column in order. A number is given as its text (digits,
  // sign and point, or "NaN", "Inf": never one that needs quotes), which JSON carries as it
  // stands; a text that is no JSON number becomes null there.
  void Text(std::string_view text);
  void Number(std::string_view text);
  void Integer(long value);
  void Boolean(bool value);

 private:
  void Key();
  void Quoted(std::string_view text);

  RecordFormat format_;
  std::vector<std::string> columns_;
  std::string& out_;
  std::size_t field_ = 0;
  long records_ = 0;
};
