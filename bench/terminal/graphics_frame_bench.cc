// SPDX-License-Identifier: MIT
// Showing the graphics screen on a terminal: the bytes and the time of one frame in each way,
// for an empty diagram and one with 300 points; and `kaldorix plot` of a 300-sample file as a
// whole process.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <poll.h>

#include <atomic>
#include <string>
#include <thread>

#include "diagrams/diagram_drawing.h"
#include "diagrams/plot_point.h"
#include "platform/graphics.h"
#include "platform/terminal/graphics_protocols.h"
#include "platform/terminal/terminal.h"
#include "platform/text_screen.h"
#include "shell/program_state.h"
#include "testing/pseudo_terminal.h"

extern char** environ;

namespace {

using platform::terminal::GraphicsProtocol;

// The group diagram with `points` points of every method spread over its window.
void DrawWithPoints(int points) {
  DrawGroupDiagram();
  const PlotWindow group = {100, 20, 500, 160, 400, 140, 0.0f, 2.0f, 0.0f, 2.0f};
  unsigned seed = 11;
  for (int i = 0; i < points; ++i) {
    seed = seed * 1103515245 + 12345;
    float x = static_cast<float>((seed >> 8) % 2000) / 1000.0f;
    seed = seed * 1103515245 + 12345;
    float y = static_cast<float>((seed >> 8) % 2000) / 1000.0f;
    PlotPoint(group, x, y, 1 + i % 5);
  }
}

// Reads the terminal's side of a pseudo-terminal as a terminal would, all the time (a frame
// can be larger than the pseudo-terminal's buffer), counting the bytes.
class TerminalReader {
 public:
  explicit TerminalReader(int master) : master_(master), thread_([this] { Run(); }) {}
  ~TerminalReader() {
    stop_ = true;
    thread_.join();
  }

  // The bytes read so far, once everything written before the call has arrived.
  long Settled(int slave) {
    static const char kMarker[] = "\x1f";  // a byte no frame holds
    long markers = markers_;
    if (write(slave, kMarker, 1) != 1) return -1;
    while (markers_ == markers) std::this_thread::yield();
    return bytes_;
  }

 private:
  void Run() {
    char buffer[65536];
    while (!stop_) {
      pollfd readable{master_, POLLIN, 0};
      if (poll(&readable, 1, 10) != 1) continue;
      ssize_t n = read(master_, buffer, sizeof buffer);
      if (n <= 0) return;
      for (ssize_t i = 0; i < n; ++i) {
        if (buffer[i] == '\x1f')
          ++markers_;
        else
          ++bytes_;
      }
    }
  }

  int master_;
  std::atomic<bool> stop_{false};
  std::atomic<long> bytes_{0};
  std::atomic<long> markers_{0};
  std::thread thread_;
};

// What the terminal receives for one frame, on average: the platform started on a
// pseudo-terminal, and the diagram drawn and shown from a blank terminal in every iteration.
void BM_GraphicsFrame(benchmark::State& state) {
  GraphicsProtocol protocol = static_cast<GraphicsProtocol>(state.range(0));
  int points = static_cast<int>(state.range(1));
  ResetProgramState();
  platform::terminal::PseudoTerminal pty;
  TerminalReader reader(pty.Master());
  platform::terminal::StartOn(pty.Slave(), "xterm-256color");
  platform::terminal::ChooseGraphics({protocol, 640, 425});
  platform::SetScreenMode(2);
  long before = reader.Settled(pty.Slave());
  long frames = 0;
  for (auto _ : state) {
    platform::terminal::LeaveGraphics();  // the next frame is sent whole
    platform::SetScreenMode(2);
    DrawWithPoints(points);
    platform::Present();
    ++frames;
  }
  long bytes = reader.Settled(pty.Slave()) - before;
  platform::terminal::Stop();
  state.counters["frame_bytes"] = static_cast<double>(bytes) / static_cast<double>(frames);
}
BENCHMARK(BM_GraphicsFrame)
    ->ArgNames({"protocol", "points"})
    ->Args({static_cast<int>(GraphicsProtocol::kSymbols), 0})
    ->Args({static_cast<int>(GraphicsProtocol::kSymbols), 300})
    ->Args({static_cast<int>(GraphicsProtocol::kSixel), 0})
    ->Args({static_cast<int>(GraphicsProtocol::kSixel), 300})
    ->Args({static_cast<int>(GraphicsProtocol::kKitty), 0})
    ->Args({static_cast<int>(GraphicsProtocol::kKitty), 300})
    ->Unit(benchmark::kMillisecond);

// kaldorix plot of a 300-sample file under one method, from spawn to exit, in wall time:
// every sample calculated and classified for the group pass and again for the diagram's.
void BM_PlotCommandProcess(benchmark::State& state) {
  std::string diagram = std::to_string(state.range(0));
  const char* argv[] = {"kaldorix",  "plot",          KALDORIX_ANALYSES "/structure_b_1.dat",
                        "--diagram", diagram.c_str(), "--method",
                        "3",         "--output",      "/dev/null",
                        nullptr};
  for (auto _ : state) {
    pid_t pid;
    if (posix_spawn(&pid, KALDORIX_PROGRAM, nullptr, nullptr, const_cast<char**>(argv), environ) !=
        0) {
      state.SkipWithError("spawn failed");
      return;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("kaldorix plot failed");
      return;
    }
  }
}
BENCHMARK(BM_PlotCommandProcess)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
