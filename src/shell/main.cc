// SPDX-License-Identifier: MIT
// KALDORIX: structural formulae and names of amphiboles from microprobe analyses.

#include <cstdio>
#include <exception>
#include <string>

#include "datafile/printer_guard.h"
#include "datafile/recovery_file.h"
#include "kaldorix_version.h"
#include "platform/codepage/cp437.h"
#include "platform/errors.h"
#include "platform/keys.h"
#include "platform/printer.h"
#include "platform/session.h"
#include "shell/batch_commands.h"
#include "shell/batch_options.h"
#include "shell/command_line.h"
#include "shell/menu.h"

namespace {

// Keeps samples not yet written in a recovery file; the line to tell the user, or "".
std::string KeepUnsavedSamples() {
  try {
    const RecoveryFile saved = SaveRecoveryFile();
    if (!saved.namesTaken.empty())
      return "samples not yet saved are lost: the names " + saved.namesTaken + " are all taken";
    if (saved.path.empty()) return "";
    std::string line = "samples not yet saved were written to " + saved.path;
    if (!saved.newSampleName.empty())
      line += ", the new sample " + platform::Cp437ToUtf8(saved.newSampleName) +
              " with the values typed so far";
    return line + "; the data file is unchanged";
  } catch (const platform::IoError& e) {
    return "samples not yet saved are lost: " + std::string(e.what()) + ": " + SystemReason(e);
  }
}

}  // namespace

int main(int argc, char** argv) {
  CommandLine line = ParseCommandLine(argc, argv);
  switch (line.action) {
    case CommandLine::Action::kHelp:
      std::fputs(UsageText().c_str(), stdout);
      return 0;
    case CommandLine::Action::kVersion:
      // The revision says which commit a figure or a name came from.
      if (*KALDORIX_REVISION)
        std::printf("kaldorix %s (git %s)\n", KALDORIX_VERSION, KALDORIX_REVISION);
      else
        std::printf("kaldorix %s\n", KALDORIX_VERSION);
      return 0;
    case CommandLine::Action::kCompletion:
      std::fputs(CompletionScript().c_str(), stdout);
      return std::fflush(stdout) == 0 ? 0 : 2;
    case CommandLine::Action::kBadUse:
      // One line, as every failure of the command line is.
      std::fprintf(stderr, "kaldorix: %s (kaldorix --help shows the usage)\n", line.error.c_str());
      return 1;
    case CommandLine::Action::kBatch:
      return RunBatchCommand(line.batchArguments, stdout, stderr);
    case CommandLine::Action::kRun:
      break;
  }
  if (const std::string refusal = PrinterDestinationRefusal(line.options.printer);
      !refusal.empty()) {
    std::fprintf(stderr, "kaldorix: %s\n", refusal.c_str());
    return 1;
  }
  try {
    platform::Start(line.options);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kaldorix: %s\n", e.what());
    return 1;
  }
  int status = 0;
  std::string note;
  try {
    status = RunProgram() ? 0 : 1;
  } catch (const platform::InputEnded&) {
    // The terminal went away or a signal ends the program: nothing is left to show anything
    // on, but what was typed is kept.
    note = KeepUnsavedSamples();
  } catch (const std::exception& e) {
    status = 1;
    note = e.what();
  }
  platform::Finish();
  // Printing's own notes, written only now so that the screen is never disturbed.
  for (const std::string& printed : platform::PrinterNotes())
    std::fprintf(stderr, "kaldorix: %s\n", printed.c_str());
  if (!note.empty()) std::fprintf(stderr, "kaldorix: %s\n", note.c_str());
  platform::EndByPendingSignal();
  return status;
}
