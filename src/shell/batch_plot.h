// SPDX-License-Identifier: MIT
#pragma once
// kaldorix plot DATAFILE --diagram N (--sample NAME | --method M) [--format=png|ps|eps]
// [--no-status] [--output FILE]: one diagram with the points that the classify commands put on it.

#include "shell/batch_options.h"

int RunPlotCommand(const BatchCall& call);
