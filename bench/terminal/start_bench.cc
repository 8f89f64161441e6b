// SPDX-License-Identifier: MIT
// From start to the title screen fully drawn, in CPU time: the whole program started on a
// pseudo-terminal, and the terminal platform's share drawn in this process.

#include <benchmark/benchmark.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/terminal/terminal.h"
#include "platform/text_screen.h"
#include "screen/shell_state.h"
#include "shell/menu.h"
#include "shell/program_state.h"
#include "testing/pseudo_terminal.h"

namespace {

constexpr char kLastTitleText[] = "MAKE SELECTION AND PRESS RETURN";

double Seconds(const timespec& t) {
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Reads the program's output until the title screen's last text has arrived.
bool ReadUntilTitleShown(int master) {
  std::string output;
  char buffer[4096];
  while (output.find(kLastTitleText) == std::string::npos) {
    ssize_t n = read(master, buffer, sizeof buffer);
    if (n <= 0) return false;
    output.append(buffer, static_cast<std::size_t>(n));
  }
  return true;
}

// The program's CPU time from fork to the title screen on the terminal, exec, dynamic
// linking, terminal description and drawing included.
void BM_ProgramStartToTitleScreen(benchmark::State& state) {
  for (auto _ : state) {
    int master = -1;
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    pid_t pid = forkpty(&master, nullptr, nullptr, &size);
    if (pid < 0) {
      state.SkipWithError("forkpty failed");
      return;
    }
    if (pid == 0) {
      setenv("TERM", "xterm-256color", 1);
      setenv("LANG", "C.UTF-8", 1);
      execl(KALDORIX_PROGRAM, "kaldorix", static_cast<char*>(nullptr));
      _exit(127);
    }
    clockid_t clock;
    timespec cpu{};
    bool shown = clock_getcpuclockid(pid, &clock) == 0 && ReadUntilTitleShown(master) &&
                 clock_gettime(clock, &cpu) == 0;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    close(master);
    if (!shown) {
      state.SkipWithError("the title screen did not show");
      return;
    }
    state.SetIterationTime(Seconds(cpu));
  }
}
BENCHMARK(BM_ProgramStartToTitleScreen)->UseManualTime()->Unit(benchmark::kMillisecond);

// The terminal platform's share: ncursesw started on a terminal, the title screen drawn and
// presented, in this process's CPU time.
void BM_StartAndPresentTitleScreen(benchmark::State& state) {
  for (auto _ : state) {
    platform::terminal::PseudoTerminal pty;
    timespec before{}, after{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &before);
    platform::terminal::StartOn(pty.Slave(), "xterm-256color");
    ResetProgramState();
    InitMenu();
    DrawBackground();
    DrawTitleScreen();
    platform::Present();
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &after);
    state.SetIterationTime(Seconds(after) - Seconds(before));
    pty.TakeOutput();
    platform::terminal::Stop();
  }
}
BENCHMARK(BM_StartAndPresentTitleScreen)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
