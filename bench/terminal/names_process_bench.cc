// SPDX-License-Identifier: MIT
// kaldorix names as a whole process, output to /dev/null: the 1,715 real analyses read as one
// table, and a table of 300,000 analyses (the real ones over and over, made once in a temp
// folder) with the process's peak resident memory.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

const std::string kAnalyses = std::string(KALDORIX_ANALYSES) + "/analyses.csv";

// Runs `kaldorix names TABLE` with stdout and stderr on /dev/null; false when it failed.
bool RunNames(const std::string& table, double& seconds, long& peakKilobytes) {
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    execl(KALDORIX_PROGRAM, "kaldorix", "names", table.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return false;
  seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  peakKilobytes = usage.ru_maxrss;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// 300,000 data rows under the header of the real analyses; made once, removed at exit.
const std::string& LargeTable() {
  static const std::string path = [] {
    char pattern[] = "/tmp/kaldorix-names-bench-XXXXXX";
    int fd = mkstemp(pattern);
    if (fd >= 0) close(fd);
    std::ifstream in(kAnalyses, std::ios::binary);
    std::string text(std::istreambuf_iterator<char>(in), {});
    std::size_t body = text.find('\n') + 1;
    std::ofstream out(pattern, std::ios::binary);
    out << text.substr(0, body);
    long rows = 0;
    while (rows < 300000) {
      for (std::size_t pos = body; pos < text.size() && rows < 300000; ++rows) {
        std::size_t end = text.find('\n', pos);
        out << text.substr(pos, end + 1 - pos);
        pos = end + 1;
      }
    }
    std::atexit([] { std::remove(LargeTable().c_str()); });
    return std::string(pattern);
  }();
  return path;
}

void RunProcess(benchmark::State& state, const std::string& table) {
  long peak = 0;
  for (auto _ : state) {
    double seconds = 0;
    if (!RunNames(table, seconds, peak)) {
      state.SkipWithError("kaldorix names failed");
      return;
    }
    state.SetIterationTime(seconds);
  }
  state.counters["peak_rss_MB"] = static_cast<double>(peak) / 1024;
}

void BM_NamesProcessAnalyses(benchmark::State& state) { RunProcess(state, kAnalyses); }
void BM_NamesProcess300000(benchmark::State& state) { RunProcess(state, LargeTable()); }

}  // namespace

BENCHMARK(BM_NamesProcessAnalyses)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NamesProcess300000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
