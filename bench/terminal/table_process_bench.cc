// SPDX-License-Identifier: MIT
// `kaldorix table` of a 300-sample file as a script runs it: the whole process, from spawn to
// exit, in wall-clock time.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

void BM_TableCommandProcess(benchmark::State& state) {
  char program[] = KALDORIX_PROGRAM;
  char command[] = "table";
  char dataFile[] = KALDORIX_ANALYSES "/structure_a_1.dat";
  char* argv[] = {program, command, dataFile, nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  for (auto _ : state) {
    pid_t pid = 0;
    int status = 0;
    if (posix_spawn(&pid, program, &actions, nullptr, argv, environ) != 0 ||
        waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("kaldorix table failed");
      break;
    }
  }
  posix_spawn_file_actions_destroy(&actions);
}
BENCHMARK(BM_TableCommandProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
