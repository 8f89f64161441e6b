#pragma once
// kaldorix names INPUT... [--format=tsv|csv|json|jsonl] [--output FILE]: group, name and
// formula of every sample under all five methods, with warnings, from data files and tables.

#include "shell/batch_options.h"

int RunNamesCommand(const BatchCall& call);
