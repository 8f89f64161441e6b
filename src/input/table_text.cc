// SPDX-License-Identifier: MIT
#include "input/table_text.h"

#include <cstdint>
#include <cstring>

#include "input/table_reader.h"

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";
constexpr std::string_view kZip = "PK\x03\x04";
constexpr std::string_view kOle2 = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
constexpr unsigned kReplacement = 0xFFFD;

// Windows-1252 at 0x80..0x9F; the five bytes it leaves undefined become U+FFFD.
constexpr uint16_t kWindows1252High[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

void AppendUtf8(unsigned code, std::string& out) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

void AppendWindows1252(std::string_view bytes, std::string& out) {
  for (char b : bytes) {
    const unsigned c = static_cast<unsigned char>(b);
    AppendUtf8(c >= 0x80 && c < 0xA0 ? kWindows1252High[c - 0x80] : c, out);
  }
}

// The length of the valid UTF-8 sequence at the start of `s` (Unicode's well-formed table:
// no overlong forms, no surrogates, nothing past U+10FFFF); 0 when it is invalid, -1 when
// `s` ends before the sequence could be told complete.
int SequenceLength(std::string_view s) {
  const unsigned c = static_cast<unsigned char>(s[0]);
  if (c < 0x80) return 1;
  int length;
  unsigned low = 0x80, high = 0xBF;  // the range of the second byte
  if (c >= 0xC2 && c <= 0xDF) {
    length = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    length = 3;
    if (c == 0xE0) low = 0xA0;
    if (c == 0xED) high = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    length = 4;
    if (c == 0xF0) low = 0x90;
    if (c == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  for (int i = 1; i < length; ++i) {
    if (static_cast<std::size_t>(i) >= s.size()) return -1;
    const unsigned b = static_cast<unsigned char>(s[i]);
    if (b < (i == 1 ? low : 0x80) || b > (i == 1 ? high : 0xBF)) return 0;
  }
  return length;
}

}  // namespace

void TableText::Decode(std::string_view bytes, bool last, std::string& out) {
  if (encoding_ == Encoding::kUnknown) {
    carry_.append(bytes);
    if (carry_.size() < kOle2.size() && !last) return;
    const std::string_view start = carry_;
    if (start.substr(0, kZip.size()) == kZip || start.substr(0, kOle2.size()) == kOle2)
      throw TableError(
          "this is a spreadsheet workbook: save it as CSV (comma or semicolon) and try "
          "again");
    const std::string first = carry_;
    carry_.clear();
    const std::string_view view = first;
    std::size_t skip = 0;
    if (view.substr(0, 2) == kUtf16LeMark) {
      encoding_ = Encoding::kUtf16Le;
      skip = 2;
    } else if (view.substr(0, 2) == kUtf16BeMark) {
      encoding_ = Encoding::kUtf16Be;
      skip = 2;
    } else {
      encoding_ = Encoding::kUtf8;
      if (view.substr(0, kUtf8Mark.size()) == kUtf8Mark) skip = kUtf8Mark.size();
    }
    Decode(view.substr(skip), last, out);
    return;
  }
  if (encoding_ == Encoding::kUtf16Le || encoding_ == Encoding::kUtf16Be)
    DecodeUtf16(bytes, last, out);
  else
    DecodeUtf8(bytes, last, out);
}

void TableText::DecodeUtf8(std::string_view bytes, bool last, std::string& out) {
  if (encoding_ == Encoding::kWindows1252) {
    AppendWindows1252(bytes, out);
    return;
  }
  std::string joined;
  if (!carry_.empty()) {
    joined = std::move(carry_) + std::string(bytes);
    carry_.clear();
    bytes = joined;
  }
  std::size_t i = 0;
  while (i < bytes.size()) {
    // Eight ASCII bytes at a time: the common case of a probe table.
    if (i + 8 <= bytes.size()) {
      uint64_t word;
      std::memcpy(&word, bytes.data() + i, 8);
      if ((word & 0x8080808080808080ULL) == 0) {
        i += 8;
        continue;
      }
    }
    const int length = SequenceLength(bytes.substr(i));
    if (length > 0) {
      i += static_cast<std::size_t>(length);
      continue;
    }
    if (length < 0 && !last) {
      out.append(bytes.substr(0, i));
      carry_.assign(bytes.substr(i));
      return;
    }
    // Not UTF-8: what came before was, the rest is Windows-1252.
    out.append(bytes.substr(0, i));
    encoding_ = Encoding::kWindows1252;
    AppendWindows1252(bytes.substr(i), out);
    return;
  }
  out.append(bytes);
}

void TableText::DecodeUtf16(std::string_view bytes, bool last, std::string& out) {
  std::string joined = std::move(carry_) + std::string(bytes);
  carry_.clear();
  std::size_t i = 0;
  for (; i + 2 <= joined.size(); i += 2) {
    const unsigned a = static_cast<unsigned char>(joined[i]);
    const unsigned b = static_cast<unsigned char>(joined[i + 1]);
    const unsigned unit = encoding_ == Encoding::kUtf16Le ? a | b << 8 : a << 8 | b;
    if (highSurrogate_ != 0) {
      if (unit >= 0xDC00 && unit <= 0xDFFF) {
        AppendUtf8(0x10000 + ((highSurrogate_ - 0xD800) << 10) + (unit - 0xDC00), out);
        highSurrogate_ = 0;
        continue;
      }
      AppendUtf8(kReplacement, out);
      highSurrogate_ = 0;
    }
    if (unit >= 0xD800 && unit <= 0xDBFF)
      highSurrogate_ = unit;
    else
      AppendUtf8(unit >= 0xDC00 && unit <= 0xDFFF ? kReplacement : unit, out);
  }
  carry_.assign(joined, i, std::string::npos);
  if (last && (highSurrogate_ != 0 || !carry_.empty())) {
    AppendUtf8(kReplacement, out);
    highSurrogate_ = 0;
    carry_.clear();
  }
}
