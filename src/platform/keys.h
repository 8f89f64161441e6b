#pragma once
// The keyboard: key codes are a character's code 1..254, or 255 + scan code for an
// extended key; 255 means no key is waiting.

#include <stdexcept>

namespace platform {

constexpr int kNoKey = 255;

int PollKey();  // never blocks

// Shows the screen, then blocks until input may be waiting, at most 10 ms, so that a
// waiting program uses no CPU.
void WaitForInput();

// No key can ever arrive again: the terminal went away (or a test's script of keys ran out).
struct InputEnded : std::runtime_error {
  InputEnded() : std::runtime_error("input ended") {}
};

}  // namespace platform
