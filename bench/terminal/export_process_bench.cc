// SPDX-License-Identifier: MIT
// The batch export as a whole process, in wall-clock time from spawn to exit: start-up,
// dynamic loading and relocation included. --version and an empty program give the floors;
// 1,000 files of 300 samples in one run to a folder give the cost of many files.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Spawns the program with its words, output to /dev/null, and waits for it; false when it
// could not be started or did not end with status 0.
bool RunToEnd(const std::vector<std::string>& words) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  pid_t pid;
  int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed) return false;
  int status = 0;
  return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_Process(benchmark::State& state, std::vector<std::string> words) {
  for (auto _ : state) {
    if (!RunToEnd(words)) {
      state.SkipWithError("the program failed");
      return;
    }
  }
}

BENCHMARK_CAPTURE(BM_Process, export_300_samples,
                  {KALDORIX_PROGRAM, "export", KALDORIX_ANALYSES "/structure_a_1.dat", "--method",
                   "3"})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Process, version, {KALDORIX_PROGRAM, "--version"})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Process, empty_program, {"/bin/true"})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// 1,000 copies of a 300-sample file in a temp folder, exported by one run into a folder: into
// new files (the folder emptied before each run, outside the time) or over the exports of an
// earlier run.
void BM_ExportManyFilesProcess(benchmark::State& state, bool newFiles) {
  char folder[] = "/tmp/kaldorix-bench-XXXXXX";
  if (!mkdtemp(folder)) {
    state.SkipWithError("no temp folder");
    return;
  }
  const std::filesystem::path root = folder;
  const std::filesystem::path out = root / "out";
  std::filesystem::create_directory(out);
  std::vector<std::string> words = {KALDORIX_PROGRAM, "export",    "--method", "3",
                                    "--output-dir",   out.string()};
  for (int i = 1; i <= 1000; ++i) {
    const std::filesystem::path file = root / ("F" + std::to_string(10000 + i) + ".DAT");
    std::filesystem::copy_file(KALDORIX_ANALYSES "/structure_a_1.dat", file);
    words.push_back(file.string());
  }
  if (!newFiles && !RunToEnd(words)) state.SkipWithError("the program failed");
  for (auto _ : state) {
    if (newFiles) {
      state.PauseTiming();
      std::filesystem::remove_all(out);
      std::filesystem::create_directory(out);
      state.ResumeTiming();
    }
    if (!RunToEnd(words)) {
      state.SkipWithError("the program failed");
      break;
    }
  }
  std::filesystem::remove_all(root);
  state.SetItemsProcessed(state.iterations() * 1000 * 300);
}
BENCHMARK_CAPTURE(BM_ExportManyFilesProcess, into_new_files, true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_ExportManyFilesProcess, over_old_files, false)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

}  // namespace
