#include "reports/print_mask.h"

#include "formula/format_fixed.h"

std::string FormatMask(float x, std::string_view mask) {
  const std::size_t first = mask.find('#');
  const std::size_t last = mask.find_last_of('#');
  const std::size_t places = last - first + 1;  // the point counts as a place of the field
  const std::string digits = last - mask.find('.') == 3 ? FormatFixed3(x) : FormatFixed2(x);
  std::string text(mask.substr(0, first));
  if (digits.size() > places)
    text += "%" + digits;
  else
    text += std::string(places - digits.size(), ' ') + digits;
  text += mask.substr(last + 1);
  return text;
}
