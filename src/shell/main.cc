// KALDORIX: structural formulae and names of amphiboles from microprobe analyses.

#include <cstdio>
#include <exception>

#include "platform/keys.h"
#include "platform/session.h"
#include "shell/batch_commands.h"
#include "shell/command_line.h"
#include "shell/menu.h"

int main(int argc, char** argv) {
  CommandLine line = ParseCommandLine(argc, argv);
  switch (line.action) {
    case CommandLine::Action::kHelp:
      std::fputs(kUsageText, stdout);
      return 0;
    case CommandLine::Action::kVersion:
      std::puts("kaldorix 0.1.0");
      return 0;
    case CommandLine::Action::kBadUse:
      std::fprintf(stderr, "kaldorix: %s\n%s", line.error.c_str(), kUsageText);
      return 1;
    case CommandLine::Action::kBatch:
      return RunBatchCommand(line.batchArguments, stdout, stderr);
    case CommandLine::Action::kRun:
      break;
  }
  try {
    platform::Start(line.options);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kaldorix: %s\n", e.what());
    return 1;
  }
  int status = 0;
  try {
    status = RunProgram() ? 0 : 1;
  } catch (const platform::InputEnded&) {
    // The terminal went away: nothing is left to show anything on.
  } catch (const std::exception& e) {
    platform::Finish();
    std::fprintf(stderr, "kaldorix: %s\n", e.what());
    return 1;
  }
  platform::Finish();
  return status;
}
