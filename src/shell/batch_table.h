#pragma once
// kaldorix table DATAFILE [--sample NAME] [--output FILE]: the formula tables that menu entries
// 6 and 7 print, as the bytes of their job file.

#include <cstdio>
#include <string>
#include <vector>

int RunTableCommand(const std::vector<std::string>& arguments, std::FILE* out, std::FILE* err);
