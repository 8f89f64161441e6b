// SPDX-License-Identifier: MIT
#pragma once
// kaldorix export DATAFILE --method N [--output FILE]: the file that menu entry 9 writes.

#include "shell/batch_options.h"

int RunExportCommand(const BatchCall& call);
