// SPDX-License-Identifier: MIT
#pragma once
// A test fixture with the terminal platform started on a pseudo-terminal of a fixed type.

#include <gtest/gtest.h>

#include <clocale>
#include <memory>

#include "platform/terminal/terminal.h"
#include "testing/pseudo_terminal.h"

namespace platform::terminal {

class TerminalTest : public testing::Test {
 protected:
  void StartTerminal(const char* termName = "xterm-256color", int rows = 25, int columns = 80) {
    std::setlocale(LC_CTYPE, "C.UTF-8");
    pty = std::make_unique<PseudoTerminal>(rows, columns);
    StartOn(pty->Slave(), termName);
  }
  void TearDown() override { Stop(); }

  std::unique_ptr<PseudoTerminal> pty;
};

}  // namespace platform::terminal
