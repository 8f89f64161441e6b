// SPDX-License-Identifier: MIT
#pragma once
// A figure as SVG for editing: lines and shapes as paths, the symbols as uses of five
// definitions, every text a <text> in DejaVu Sans with its superscripts and subscripts as
// <tspan>s, so that an editor keeps it text.

#include <string>

#include "platform/figure.h"

std::string FigureSvg(const platform::Figure& figure);
