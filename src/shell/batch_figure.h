// SPDX-License-Identifier: MIT
#pragma once
// kaldorix figure INPUT... --diagram N (--sample NAME | --method M)
// [--format=pdf|svg|png|json] [--output FILE] [--label] [--size single|double|W,H] [--dpi N]
// [--theme light|dark]: a diagram with its points as a figure for a paper or a slide.

#include "shell/batch_options.h"

int RunFigureCommand(const BatchCall& call);
