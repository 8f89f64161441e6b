// SPDX-License-Identifier: MIT
#pragma once
// The program's options: they only choose where the platform's devices lead, or run a batch
// command without the screen.

#include <string>
#include <vector>

#include "platform/session.h"

struct CommandLine {
  enum class Action { kRun, kHelp, kVersion, kCompletion, kBatch, kBadUse };
  Action action = Action::kRun;
  platform::Options options;
  std::vector<std::string> batchArguments;  // the batch command and its arguments
  std::string error;                        // for kBadUse
};

CommandLine ParseCommandLine(int argc, char** argv);

// What `kaldorix --help` prints.
const std::string& UsageText();

// The bash completion script of the program and its batch commands.
std::string CompletionScript();
