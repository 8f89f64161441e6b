#include "datafile/file_names.h"

#include "shell/upper_case.h"

bool IsIllegalFileName(const std::string& name) {
  return UpperCased(name).find(".EXE") != std::string::npos;
}
