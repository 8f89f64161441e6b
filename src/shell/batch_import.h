// SPDX-License-Identifier: MIT
#pragma once
// kaldorix import DATAFILE --from TABLE [--create A|B]: the samples of a table into a data
// file, as menu entry 8 stores the records of an ASCII file.

#include "shell/batch_options.h"

int RunImportCommand(const BatchCall& call);
