#pragma once
// kaldorix export DATAFILE --method N [--output FILE]: the file that menu entry 9 writes.

#include <cstdio>
#include <string>
#include <vector>

int RunExportCommand(const std::vector<std::string>& arguments, std::FILE* out, std::FILE* err);
