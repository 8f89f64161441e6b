#include "shell/command_line.h"

#include <string_view>

#include "diagrams/diagram_layouts.h"
#include "model/oxide_tables.h"
#include "shell/batch_commands.h"

const char* const kUsageText =
    "usage: kaldorix [--printer=DEST] [--graphics=auto|sixel|kitty|symbols]\n"
    "       kaldorix export DATAFILE... --method N [--output FILE | --output-dir DIR]\n"
    "                [--keep-going]\n"
    "       kaldorix plot DATAFILE --diagram N (--sample NAME | --method M)\n"
    "                [--format=png|ps|eps] [--no-status] [--output FILE]\n"
    "       kaldorix figure INPUT... --diagram N (--sample NAME | --method M)\n"
    "                [--format=pdf|svg|png|json] [--output FILE] [--label]\n"
    "                [--size single|double|W,H] [--dpi N] [--theme light|dark]\n"
    "       kaldorix table DATAFILE [--sample NAME] [--output FILE]\n"
    "       kaldorix names INPUT... [--format=tsv|csv|json|jsonl] [--output FILE]\n"
    "                [--uncertainty[=MODEL] [--draws N] [--seed S] [--threads N]]\n"
    "       kaldorix import DATAFILE --from TABLE [--create A|B]\n"
    "       kaldorix COMMAND --help\n"
    "       kaldorix --help | --version | --completion=bash\n"
    "\n"
    "  --printer=DEST   where printed output goes: a directory (default: the current one,\n"
    "                   one numbered file per job), lp or lp:QUEUE (the CUPS spooler), or a\n"
    "                   device or file that receives every line\n"
    "  --graphics=MODE  how diagrams are shown: sixel, kitty, symbols, or auto (detected)\n"
    "  export           without the screen: the ASCII export of every sample of DATAFILE\n"
    "                   under method N (1 to 5) to FILE, or to standard output; exit status\n"
    "                   1 for bad use, 2 when a file cannot be read or written\n"
    "  plot             without the screen: diagram N (1 group, 2 Fe-Mg-Mn, 3 and 4 Calcic,\n"
    "                   5 Sodic-Calcic, 6 Alkali) with the points of the five methods of\n"
    "                   sample NAME, or of every sample under method M, as a PNG picture\n"
    "                   or (--format=ps) the PostScript job the classify commands print\n"
    "                   (--format=eps: as an EPS file), to FILE or to standard output;\n"
    "                   nothing when the diagram gets no point (exit status 1)\n"
    "  figure           a diagram as a figure for a paper (PDF, SVG, PNG; JSON for\n"
    "                   redrawing) from data files and tables, with field names, a legend\n"
    "                   and sample labels\n"
    "  table            without the screen: the formula tables of sample NAME, or of every\n"
    "                   sample in file order, as menu entries 6 and 7 print them into a\n"
    "                   folder, to FILE or to standard output; exit status as for export\n"

    "  names            groups, names and formulae of all five methods, with warnings, of\n"
    "                   data files and CSV/TSV tables; with --uncertainty, how often each\n"
    "                   group and name hold when the analysis is drawn within its errors\n"
    "  import           the samples of a CSV/TSV table into a data file\n"
    "  COMMAND --help   that command's usage\n";

namespace {

bool TakeValue(std::string_view argument, std::string_view option, std::string& value) {
  if (argument.substr(0, option.size()) != option) return false;
  value = std::string(argument.substr(option.size()));
  return true;
}

}  // namespace

CommandLine ParseCommandLine(int argc, char** argv) {
  CommandLine line;
  // A batch command comes first and takes every word after it as its own.
  if (argc > 1 && argv[1][0] != '-') {
    if (!IsBatchCommand(argv[1])) {
      line.action = CommandLine::Action::kBadUse;
      line.error = "unknown command: " + std::string(argv[1]);
      return line;
    }
    line.action = CommandLine::Action::kBatch;
    line.batchArguments.assign(argv + 1, argv + argc);
    return line;
  }
  for (int i = 1; i < argc; ++i) {
    std::string_view argument = argv[i];
    std::string value;
    if (argument == "--help" || argument == "-h") {
      line.action = CommandLine::Action::kHelp;
    } else if (argument == "--version") {
      line.action = CommandLine::Action::kVersion;
    } else if (TakeValue(argument, "--completion=", value)) {
      if (value != "bash") {
        line.action = CommandLine::Action::kBadUse;
        line.error = "no completion for the shell " + value + " (only bash)";
        return line;
      }
      line.action = CommandLine::Action::kCompletion;
    } else if (TakeValue(argument, "--printer=", value)) {
      if (value.empty()) {
        line.action = CommandLine::Action::kBadUse;
        line.error = "--printer needs a destination";
        return line;
      }
      line.options.printer = value;
    } else if (TakeValue(argument, "--graphics=", value)) {
      if (value != "auto" && value != "sixel" && value != "kitty" && value != "symbols") {
        line.action = CommandLine::Action::kBadUse;
        line.error = "unknown graphics mode: " + value;
        return line;
      }
      line.options.graphics = value;
    } else {
      line.action = CommandLine::Action::kBadUse;
      line.error = "unknown argument: " + std::string(argument);
      return line;
    }
  }
  return line;
}

std::string CompletionScript() {
  std::vector<CommandSynopsis> commands = BatchCommandSynopses();
  // The program's own options: its first line and the line of --help and --version.
  std::string_view usage = kUsageText;
  std::size_t own = usage.find("kaldorix --help");
  std::string synopsis(usage.substr(0, usage.find('\n')));
  synopsis += " " + std::string(usage.substr(own, usage.find('\n', own) - own));
  commands.insert(commands.begin(), {"", synopsis});
  auto numbers = [](int last) {
    std::string words;
    for (int n = 1; n <= last; ++n) words += (n > 1 ? " " : "") + std::to_string(n);
    return words;
  };
  const std::string methods = numbers(kMethodCount), diagrams = numbers(kScreenDiagramCount);
  const PlaceholderValues placeholders[] = {{"--method", methods}, {"--diagram", diagrams}};
  return BashCompletionScript(commands, placeholders);
}
