// SPDX-License-Identifier: MIT
// Start and end of the terminal session: ncursesw's modes, the locale, the ways out.

#include <langinfo.h>
#include <termios.h>
#include <unistd.h>

#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

#include "platform/graphics/graphics_screen.h"
#include "platform/printer.h"
#include "platform/session.h"
#include "platform/terminal/colours.h"
#include "platform/terminal/final_screen.h"
#include "platform/terminal/key_map.h"
#include "platform/terminal/ncurses_api.h"
#include "platform/terminal/signals.h"
#include "platform/terminal/terminal.h"

namespace platform {
namespace terminal {

TerminalState state;

namespace {

constexpr int kEscapeDelayMilliseconds = 25;  // a lone Esc is taken as Esc after this

struct Session {
  SCREEN* screen = nullptr;
  FILE* input = nullptr;
  FILE* output = nullptr;
  bool alternateScreen = false;  // the terminal puts back what it showed before us
};
Session session;

// A capability string of the terminal description, or "" when it has none.
std::string Capability(const char* name) {
  char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return "";
  return value;
}

// The capability without its delays ("$<5>"), for writing it directly.
std::string WithoutPadding(const std::string& capability) {
  std::string bytes;
  for (std::size_t i = 0; i < capability.size(); ++i) {
    if (capability.compare(i, 2, "$<") == 0) {
      std::size_t end = capability.find('>', i);
      if (end != std::string::npos) {
        i = end;
        continue;
      }
    }
    bytes += capability[i];
  }
  return bytes;
}

// What puts the terminal back after a crash, when ncursesw can no longer be called.
std::string ResetSequence() {
  std::string bytes;
  for (const char* name : {"sgr0", "cnorm", "Se", "rmkx", "rmcup"})
    bytes += WithoutPadding(Capability(name));
  return bytes;
}

void CloseFiles() {
  if (session.input != nullptr) std::fclose(session.input);
  if (session.output != nullptr) std::fclose(session.output);
  session = Session{};
}

FILE* OpenCopy(int fd, const char* mode) {
  int copy = dup(fd);
  FILE* file = copy < 0 ? nullptr : fdopen(copy, mode);
  if (file == nullptr && copy >= 0) close(copy);
  return file;
}

// Only the character type comes from the environment, so that numbers never depend on the
// locale; the screen needs UTF-8, so a locale without it gives way to C.UTF-8.
void SelectCharacterLocale() {
  std::setlocale(LC_CTYPE, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

void FinishAtExit() { platform::Finish(); }

void WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

}  // namespace

bool HasCapability(const char* name) { return !Capability(name).empty(); }

void SendCapability(const char* name, int parameter) {
  std::string capability = Capability(name);
  if (capability.empty()) return;
  // ncursesw has sent everything by the end of each refresh, so this keeps its place.
  WriteAll(state.outputFd, WithoutPadding(tiparm(capability.c_str(), parameter)));
}

void StartOn(int fd, const char* termName) { StartOn(fd, fd, termName); }

void StartOn(int inputFd, int outputFd, const char* termName) {
  if (state.active) throw std::logic_error("the terminal is already started");
  const char* name = termName != nullptr ? termName : std::getenv("TERM");
  if (name == nullptr || *name == '\0') throw std::runtime_error("TERM is not set");
  session.input = OpenCopy(inputFd, "r");
  session.output = OpenCopy(outputFd, "w");
  if (session.input == nullptr || session.output == nullptr) {
    CloseFiles();
    throw std::runtime_error("cannot open the terminal");
  }
  use_tioctl(TRUE);  // the window's real size, even when LINES or COLUMNS are exported
  session.screen = newterm(name, session.output, session.input);
  if (session.screen == nullptr) {
    CloseFiles();
    throw std::runtime_error(std::string("unknown terminal type TERM=") + name);
  }
  if (Capability("cup").empty()) {
    endwin();
    delscreen(session.screen);
    CloseFiles();
    throw std::runtime_error(std::string("the terminal TERM=") + name + " cannot place the cursor");
  }
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  DefineKeypadKeys();
  nodelay(stdscr, TRUE);
  set_escdelay(kEscapeDelayMilliseconds);
  ColourDepth depth = ColourDepth::kNone;
  if (has_colors() && start_color() == OK) depth = ChooseColourDepth(COLORS, COLOR_PAIRS);
  DefineColourPairs(depth);

  state = TerminalState{};
  graphics::End();  // a session starts in text mode
  state.active = true;
  state.inputFd = inputFd;
  state.outputFd = outputFd;
  state.depth = depth;
  session.alternateScreen = !Capability("rmcup").empty();
  SetBackground();
}

void Stop() {
  if (!state.active) return;
  LeaveGraphics();  // no picture stays behind on the terminal
  // The cursor shape the terminal had before; ncursesw restores only its visibility.
  if (HasCapability("Ss")) SendCapability("Se");
  endwin();
  delscreen(session.screen);
  CloseFiles();
  state.active = false;
}

}  // namespace terminal

using terminal::state;

void Start(const Options& options) {
  SetPrinterDestination(options.printer);
  terminal::SelectCharacterLocale();
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
    throw std::runtime_error("standard input and output must be a terminal");
  termios modes{};
  tcgetattr(STDOUT_FILENO, &modes);
  terminal::InstallSignalHandlers();
  // Asked before ncursesw starts, so that the replies do not arrive as keys.
  terminal::GraphicsChoice graphics =
      terminal::ChooseGraphicsFor(options.graphics, STDIN_FILENO, STDOUT_FILENO);
  terminal::StartOn(STDIN_FILENO, STDOUT_FILENO, nullptr);
  terminal::ChooseGraphics(graphics);
  terminal::ArmEmergencyReset(STDOUT_FILENO, modes, terminal::ResetSequence());
  static bool exitHandlerSet = false;
  if (!exitHandlerSet) std::atexit(terminal::FinishAtExit);
  exitHandlerSet = true;
}

void Finish() {
  if (!state.active) return;
  terminal::DisarmEmergencyReset();
  bool hungUp = terminal::PendingSignal() == SIGHUP;
  bool alternateScreen = terminal::session.alternateScreen;
  // Without an alternate screen the terminal keeps what it shows: make that the last screen.
  if (!alternateScreen && !hungUp) Present();
  terminal::Cells last = state.cells;
  int outputFd = state.outputFd;
  terminal::Stop();
  if (alternateScreen && !hungUp) terminal::WriteAll(outputFd, terminal::FinalScreenText(last));
}

void EndByPendingSignal() { terminal::RaisePendingSignal(); }

}  // namespace platform
