// A batch command as a whole process, in wall-clock time from spawn to exit: start-up,
// dynamic loading and relocation included. An empty program gives the floor.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <vector>

extern char** environ;

namespace {

// Spawns the program with its words, output to /dev/null, and waits for it; false when it
// could not be started or did not end with status 0.
bool RunToEnd(const std::vector<const char*>& words) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (const char* word : words) argv.push_back(const_cast<char*>(word));
  argv.push_back(nullptr);
  pid_t pid;
  int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed) return false;
  int status = 0;
  return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_Process(benchmark::State& state, std::vector<const char*> words) {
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
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Process, version, {KALDORIX_PROGRAM, "--version"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Process, empty_program, {"/bin/true"})->Unit(benchmark::kMicrosecond);

}  // namespace
