// SPDX-License-Identifier: MIT
#pragma once
// A pseudo-terminal for the terminal platform's tests and benchmarks: the platform works on
// its slave side; the test reads every byte sent to the terminal and types on the master side.

#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

namespace platform::terminal {

class PseudoTerminal {
 public:
  explicit PseudoTerminal(int rows = 25, int columns = 80) {
    winsize size = Size(rows, columns);
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0)
      throw std::runtime_error("openpty failed");
  }
  ~PseudoTerminal() {
    CloseMaster();
    close(slave_);
  }
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  int Slave() const { return slave_; }
  int Master() const { return master_; }

  // The window size a program sees after its next SIGWINCH.
  void Resize(int rows, int columns) {
    winsize size = Size(rows, columns);
    ioctl(master_, TIOCSWINSZ, &size);
  }

  void Type(const std::string& bytes) {
    if (write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
      throw std::runtime_error("typing on the pseudo-terminal failed");
  }

  // Blocks until what was typed can be read on the slave side.
  void WaitUntilTyped() {
    pollfd readable{slave_, POLLIN, 0};
    if (poll(&readable, 1, 5000) != 1) throw std::runtime_error("the typed keys did not arrive");
  }

  // Every byte written to the terminal since the last call. A marker written behind them on
  // the same side arrives last, so its arrival shows that nothing is still on the way.
  std::string TakeOutput() {
    static const std::string kMarker = "\x1f<end of output>\x1f";
    if (write(slave_, kMarker.data(), kMarker.size()) != static_cast<ssize_t>(kMarker.size()))
      throw std::runtime_error("writing the marker failed");
    std::string bytes;
    while (bytes.size() < kMarker.size() ||
           bytes.compare(bytes.size() - kMarker.size(), kMarker.size(), kMarker) != 0) {
      pollfd readable{master_, POLLIN, 0};
      if (poll(&readable, 1, 5000) != 1) throw std::runtime_error("the output stopped");
      char buffer[4096];
      ssize_t n = read(master_, buffer, sizeof buffer);
      if (n <= 0) throw std::runtime_error("reading the output failed");
      bytes.append(buffer, static_cast<std::size_t>(n));
    }
    bytes.resize(bytes.size() - kMarker.size());
    return bytes;
  }

  // The terminal goes away, as when its window is closed.
  void CloseMaster() {
    if (master_ >= 0) close(master_);
    master_ = -1;
  }

 private:
  static winsize Size(int rows, int columns) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    return size;
  }

  int master_ = -1;
  int slave_ = -1;
};

}  // namespace platform::terminal
