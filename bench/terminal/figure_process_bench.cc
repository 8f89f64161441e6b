// SPDX-License-Identifier: MIT
// kaldorix figure of a 300-sample file as a PDF, as a script runs it: the process's own CPU
// time (user and system) from spawn to exit, with the font cache as the system keeps it warm.
// The first figure after a change of the installed fonts also builds fontconfig's cache.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace {

// Runs the figure command with stdout and stderr on /dev/null; false when it failed.
bool RunFigure(const std::string& diagram, bool labels, double& seconds) {
  pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    execl(KALDORIX_PROGRAM, "kaldorix", "figure", KALDORIX_ANALYSES "/structure_b_1.dat",
          "--diagram", diagram.c_str(), "--method", "3", "--format=pdf",
          labels ? "--label" : "--size=single", static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return false;
  auto time = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
  };
  seconds = time(usage.ru_utime) + time(usage.ru_stime);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Diagram 1 (every sample) or 3 (the Calcic ones), without and with labels.
void BM_FigureCommandProcess(benchmark::State& state) {
  const std::string diagram = std::to_string(state.range(0));
  for (auto _ : state) {
    double seconds = 0;
    if (!RunFigure(diagram, state.range(1) != 0, seconds)) {
      state.SkipWithError("kaldorix figure failed");
      return;
    }
    state.SetIterationTime(seconds);
  }
}
BENCHMARK(BM_FigureCommandProcess)
    ->ArgNames({"diagram", "labels"})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({3, 0})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
