#pragma once
// kaldorix plot DATAFILE --diagram N (--sample NAME | --method M) [--format=png|ps|eps]
// [--no-status] [--output FILE]: one diagram with the points that the classify commands put on it.

#include <cstdio>
#include <string>
#include <vector>

int RunPlotCommand(const std::vector<std::string>& arguments, std::FILE* out, std::FILE* err);
