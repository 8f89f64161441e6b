// SPDX-License-Identifier: MIT
#pragma once
// For tests: a batch command run with its two output streams captured, from the program state
// of a new process.

#include <cstdio>
#include <string>
#include <vector>

#include "shell/batch_commands.h"
#include "shell/program_state.h"

// What a batch command gave: its status and everything it wrote to each stream.
struct Outcome {
  int status;
  std::string out;
  std::string err;
};

inline std::string Contents(std::FILE* file) {
  std::string text;
  std::rewind(file);
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, file)) text.append(buffer, n);
  std::fclose(file);
  return text;
}

inline Outcome RunBatch(const std::vector<std::string>& arguments) {
  ResetProgramState();
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  int status = RunBatchCommand(arguments, out, err);
  return {status, Contents(out), Contents(err)};
}
