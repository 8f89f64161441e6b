// SPDX-License-Identifier: MIT
#include "reports/record_writer.h"

#include <charconv>

#include "platform/codepage/utf8.h"

namespace {

// The nearest double of a number's text. A plain decimal of at most 15 digits ("-12.345", as
// the records write site values) is its digits as an integer over a power of ten, both exact,
// so that the one division rounds to the nearest double of the decimal; anything else
// ("NaN", "Inf", longer texts) goes through from_chars, which rounds the same way.
double NumberOf(std::string_view text) {
  constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                     1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  std::size_t i = text.size() > 0 && text[0] == '-' ? 1 : 0;
  int64_t digits = 0;
  int count = 0, decimals = -1;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.' && decimals < 0) {
      decimals = 0;
      continue;
    }
    if (c < '0' || c > '9' || ++count > 15) break;
    digits = 10 * digits + (c - '0');
    if (decimals >= 0) ++decimals;
  }
  if (i == text.size() && count > 0) {
    const double value = static_cast<double>(digits) / kPowersOfTen[decimals < 0 ? 0 : decimals];
    return text[0] == '-' ? -value : value;
  }
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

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

RecordWriter::RecordWriter(std::vector<std::string> columns, std::vector<RecordColumn>& held)
    : format_(RecordFormat::kColumns), columns_(std::move(columns)), out_(unused_), held_(&held) {
  held_->assign(columns_.size(), RecordColumn{});
  for (std::size_t c = 0; c < columns_.size(); ++c) (*held_)[c].name = columns_[c];
}

RecordColumn& RecordWriter::Held(RecordColumn::Kind kind) {
  RecordColumn& column = (*held_)[field_++];
  if (records_ == 0 && expected_ > 0) {
    switch (kind) {
      case RecordColumn::Kind::kText:
        column.textIndex.reserve(expected_);
        break;
      case RecordColumn::Kind::kNumber:
        column.numbers.reserve(expected_);
        break;
      case RecordColumn::Kind::kInteger:
        column.integers.reserve(expected_);
        break;
      case RecordColumn::Kind::kBoolean:
        column.booleans.reserve(expected_);
        break;
    }
  }
  column.kind = kind;
  return column;
}

void RecordWriter::Begin() {
  if (format_ == RecordFormat::kColumns) return;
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
  if (format_ == RecordFormat::kColumns) return;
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
    case RecordFormat::kColumns:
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
  if (held_) {
    RecordColumn& column = Held(RecordColumn::Kind::kText);
    // A text mostly repeats the one before it (the same sample's five methods).
    if (column.textIndex.empty() || column.texts[column.textIndex.back()] != text) {
      const auto [found, added] = column.textIndexOf.try_emplace(
          std::string(text), static_cast<uint32_t>(column.texts.size()));
      if (added) column.texts.emplace_back(text);
      column.textIndex.push_back(found->second);
    } else {
      column.textIndex.push_back(column.textIndex.back());
    }
    return;
  }
  Key();
  Quoted(text);
}

void RecordWriter::Number(std::string_view text) {
  if (held_) {
    Held(RecordColumn::Kind::kNumber).numbers.push_back(NumberOf(text));
    return;
  }
  Key();
  const bool json = format_ == RecordFormat::kJson || format_ == RecordFormat::kJsonLines;
  if (!json || IsJsonNumber(text)) {
    out_.append(text);  // digits, sign and point, or "NaN" and "Inf": nothing to quote
  } else {
    out_ += "null";
  }
}

void RecordWriter::Integer(long value) {
  if (held_) {
    Held(RecordColumn::Kind::kInteger).integers.push_back(value);
    return;
  }
  Key();
  char digits[24];
  out_.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

void RecordWriter::Boolean(bool value) {
  if (held_) {
    Held(RecordColumn::Kind::kBoolean).booleans.push_back(value ? 1 : 0);
    return;
  }
  Key();
  out_ += value ? "true" : "false";
}
