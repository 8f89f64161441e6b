// SPDX-License-Identifier: MIT
#pragma once
// ncursesw, for the terminal platform only. Its function-like macros would rewrite names such
// as std::move, so only the functions are declared.

#define NCURSES_NOMACROS
#include <curses.h>
