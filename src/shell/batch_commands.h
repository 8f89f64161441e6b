// SPDX-License-Identifier: MIT
#pragma once
// The batch commands: the program's own operations run without the screen, for scripts. Each
// is one row of the table in batch_commands.cc and one file of its own.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "shell/bash_completion.h"

// True for a word that names a batch command ("export").
bool IsBatchCommand(std::string_view word);

// The forms of every batch command for the program's usage, a line "       kaldorix FORM" each
// (a form's further lines indented under it), in the table's order.
std::string BatchSynopses();
// Every batch command's name, indented by two, with its summary beside it from column 20.
std::string BatchSummaries();

// Runs a batch command, its name first. Output goes to `out` unless a file is named; any
// failure is one line on `err`. Returns the exit status: 0, 1 for bad use, 2 for a file that
// cannot be read or written.
int RunBatchCommand(const std::vector<std::string>& arguments, std::FILE* out, std::FILE* err);

// Every batch command's name and synopsis (its usage up to the first empty line), in table
// order.
std::vector<CommandSynopsis> BatchCommandSynopses();
