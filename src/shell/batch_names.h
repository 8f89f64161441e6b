#pragma once
// kaldorix names INPUT... [--format=tsv|csv|json|jsonl] [--output FILE]: group, name and
// formula of every sample under all five methods, with warnings, from data files and tables.

#include <cstdio>
#include <string>
#include <vector>

int RunNamesCommand(const std::vector<std::string>& arguments, std::FILE* out, std::FILE* err);
