// SPDX-License-Identifier: MIT
#include "screen/file_name_field.h"

#include "platform/codepage/upper_case.h"
#include "platform/keys.h"
#include "screen/line_edit.h"
#include "screen/shell_state.h"

namespace {

constexpr int kNameLength = 30;
constexpr int kNameWindow = 26;

}  // namespace

bool IsIllegalFileName(const std::string& name) {
  return UpperCased(name).find(".EXE") != std::string::npos;
}

NameEntry EnterFileName(int row, int column, std::string& name,
                        bool (*alsoRefused)(const std::string&)) {
  shell.exitKey = LineEdit({row, column, kNameLength, kNameWindow}, name).exitKey;
  if (shell.exitKey == kEsc) return NameEntry::kCancelled;
  name = UpperCased(name);
  if (IsIllegalFileName(name) || (alsoRefused && alsoRefused(name))) return NameEntry::kRefused;
  return NameEntry::kEntered;
}
