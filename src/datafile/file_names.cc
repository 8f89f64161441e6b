#include "datafile/file_names.h"

#include "screen/upper_case.h"

bool IsIllegalFileName(const std::string& name) {
  return UpperCased(name).find(".EXE") != std::string::npos;
}
