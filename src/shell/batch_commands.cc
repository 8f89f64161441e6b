#include "shell/batch_commands.h"

#include "shell/batch_export.h"
#include "shell/batch_options.h"
#include "shell/batch_plot.h"
#include "shell/batch_table.h"

namespace {

// A command receives its words with its own name first.
using BatchRunner = int (*)(const std::vector<std::string>& arguments, std::FILE* out,
                            std::FILE* err);

struct BatchCommand {
  std::string_view name;
  BatchRunner run;
};

constexpr BatchCommand kBatchCommands[] = {
    {"export", RunExportCommand},
    {"plot", RunPlotCommand},
    {"table", RunTableCommand},
};

const BatchCommand* FindBatchCommand(std::string_view word) {
  for (const BatchCommand& command : kBatchCommands)
    if (command.name == word) return &command;
  return nullptr;
}

}  // namespace

bool IsBatchCommand(std::string_view word) { return FindBatchCommand(word) != nullptr; }

int RunBatchCommand(const std::vector<std::string>& arguments, std::FILE* out, std::FILE* err) {
  const BatchCommand* command = arguments.empty() ? nullptr : FindBatchCommand(arguments[0]);
  if (!command) return FailBatch(err, "", kExitBadUse, "unknown command");
  return command->run(arguments, out, err);
}
