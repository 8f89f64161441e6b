// SPDX-License-Identifier: MIT
#pragma once
// Start and end of the real terminal platform, for the program's entry point only.

#include <string>

namespace platform {

// Where the platform's devices lead (command-line options).
struct Options {
  std::string printer = ".";      // --printer=DEST
  std::string graphics = "auto";  // --graphics=auto|sixel|kitty|symbols
};

// Takes over the terminal; throws std::runtime_error with a one-line reason when it cannot
// (standard input or output not a terminal, no terminal description).
void Start(const Options& options);

// Restores the terminal, then leaves the last text screen's rows on it as plain lines, as the
// PC's screen kept them after the program ended. Safe to call more than once.
void Finish();

// After Finish: ends the process by the signal that asked it to end (SIGTERM, SIGHUP, ...),
// so that its parent sees why; returns when no such signal came.
void EndByPendingSignal();

}  // namespace platform
