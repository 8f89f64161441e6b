#pragma once
// kaldorix import DATAFILE --from TABLE [--create A|B]: the samples of a table into a data
// file, as menu entry 8 stores the records of an ASCII file.

#include <cstdio>
#include <string>
#include <vector>

int RunImportCommand(const std::vector<std::string>& arguments, std::FILE* out, std::FILE* err);
