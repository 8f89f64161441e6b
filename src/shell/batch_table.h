// SPDX-License-Identifier: MIT
#pragma once
// kaldorix table DATAFILE [--sample NAME] [--output FILE]: the formula tables that menu entries
// 6 and 7 print, as the bytes of their job file.

#include "shell/batch_options.h"

int RunTableCommand(const BatchCall& call);
