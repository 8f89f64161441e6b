#include "reports/record_writer.h"

#include <charconv>

#include "platform/codepage/utf8.h"

namespace {

bool IsJsonNumber(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && text[i] == '-') ++i;
  std::size_t digits = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  if (i == digits) return false;
  if (i < text.size() && text[i] == '.') {
    std::size_t decimals = ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    if (i == decimals) return false;
  }
  return i == text.size();
}

}  // namespace

RecordWriter::RecordWriter(RecordFormat format, std::vector<std::string> columns, std::string& out)
    : format_(format), columns_(std::move(columns)), out_(out) {}

void RecordWriter::Begin() {
  if (format_ == RecordFormat::kJson) {
    out_ += '[';
    return;
  }
  if (format_ == RecordFormat::kJsonLines) return;
  BeginRecord();
  for (const std::string& column : columns_) Text(column);
  EndRecord();
  records_ = 0;
}

void RecordWriter::End() {
  if (format_ == RecordFormat::kJson) out_ += records_ ? "\n]\n" : "]\n";
}

void RecordWriter::BeginRecord() {
  field_ = 0;
  if (format_ == RecordFormat::kJson) out_ += records_ ? ",\n{" : "\n{";
  if (format_ == RecordFormat::kJsonLines) out_ += '{';
}

void RecordWriter::EndRecord() {
  ++records_;
  switch (format_) {
    case RecordFormat::kTsv:
      out_ += '\n';
      break;
    case RecordFormat::kCsv:
      out_ += "\r\n";
      break;
    case RecordFormat::kJson:
      out_ += '}';
      break;
    case RecordFormat::kJsonLines:
      out_ += "}\n";
      break;
  }
}

void RecordWriter::Key() {
  const bool json = format_ == RecordFormat::kJson || format_ == RecordFormat::kJsonLines;
  if (field_ > 0) out_ += json ? ',' : format_ == RecordFormat::kTsv ? '\t' : ',';
  if (json) {
    Quoted(columns_[field_]);
    out_ += ':';
  }
  ++field_;
}

void AppendJsonString(std::string& out, std::string_view text) {
  out += '"';
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c == 0x7F) {
      static const char kHex[] = "0123456789abcdef";
      out += "\\u00";
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    } else if (c >= 0x80) {
      // A byte that is no UTF-8 would make the whole document unreadable.
      const std::size_t start = i;
      if (platform::NextUtf8Character(text, i)) {
        out.append(text.substr(start, i - start));
      } else {
        out += "\xEF\xBF\xBD";
        ++i;
      }
      continue;
    } else {
      out += static_cast<char>(c);
    }
    ++i;
  }
  out += '"';
}

void RecordWriter::Quoted(std::string_view text) {
  if (format_ == RecordFormat::kJson || format_ == RecordFormat::kJsonLines) {
    AppendJsonString(out_, text);
    return;
  }
  // RFC 4180 quoting; TSV readers (pandas, R) take the same quotes.
  const char separator = format_ == RecordFormat::kTsv ? '\t' : ',';
  bool special = false;
  for (char c : text) special = special || c == separator || c == '"' || c == '\r' || c == '\n';
  if (!special) {
    out_.append(text);
    return;
  }
  out_ += '"';
  for (char c : text) {
    if (c == '"') out_ += '"';
    out_ += c;
  }
  out_ += '"';
}

void RecordWriter::Text(std::string_view text) {
  Key();
  Quoted(text);
}

void RecordWriter::Number(std::string_view text) {
  Key();
  const bool json = format_ == RecordFormat::kJson || format_ == RecordFormat::kJsonLines;
  if (!json || IsJsonNumber(text)) {
    out_.append(text);  // digits, sign and point, or "NaN" and "Inf": nothing to quote
  } else {
    out_ += "null";
  }
}

void RecordWriter::Integer(long value) {
  Key();
  char digits[24];
  out_.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

void RecordWriter::Boolean(bool value) {
  Key();
  out_ += value ? "true" : "false";
}
