#pragma once
// kaldorix figure INPUT... --diagram N (--sample NAME | --method M)
// [--format=pdf|svg|png|json] [--output FILE] [--label] [--size single|double|W,H] [--dpi N]
// [--theme light|dark]: a diagram with its points as a figure for a paper or a slide.

#include <cstdio>
#include <string>
#include <vector>

int RunFigureCommand(const std::vector<std::string>& arguments, std::FILE* out, std::FILE* err);
