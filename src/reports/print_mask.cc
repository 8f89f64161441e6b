// SPDX-License-Identifier: MIT
#include "reports/print_mask.h"

#include "formula/format_fixed.h"

void AppendMask(std::string& out, float x, std::string_view mask) {
  const std::size_t first = mask.find('#');
  const std::size_t last = mask.find_last_of('#');
  const std::size_t places = last - first + 1;  // the point counts as a place of the field
  char text[kMaxExactLength];
  const std::string_view digits(
      text, static_cast<std::size_t>(
                (last - mask.find('.') == 3 ? WriteExact3(text, x) : WriteExact2(text, x)) - text));
  out += mask.substr(0, first);
  if (digits.size() > places)
    out += '%';
  else
    out.append(places - digits.size(), ' ');
  out += digits;
  out += mask.substr(last + 1);
}
