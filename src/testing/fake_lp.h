// SPDX-License-Identifier: MIT
#pragma once
// For tests: an `lp` of our own first on PATH that records each hand-over (its arguments and
// its input) in a temporary folder and ends with the status it is told (after the message on
// standard error and the delay it is told), or never.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

class FakeLp {
  static constexpr const char* kScript = R"lp(#!/bin/sh
dir=$(dirname "$0")
n=$(($(cat "$dir/count" 2>/dev/null || echo 0) + 1))
echo $n >"$dir/count"
printf '%s\n' "$@" >"$dir/args.$n"
[ -f "$dir/hang-first" ] && exec sleep 30
cat >"$dir/input.$n"
[ -f "$dir/hang" ] && exec sleep 30
[ -f "$dir/delay" ] && sleep "$(cat "$dir/delay")"
[ -f "$dir/say" ] && cat "$dir/say" >&2
[ -f "$dir/status.$n" ] && exit $(cat "$dir/status.$n")
exit $(cat "$dir/status" 2>/dev/null || echo 0)
)lp";

 public:
  FakeLp() {
    char pattern[] = "/tmp/kaldorix-lp-XXXXXX";
    folder_ = mkdtemp(pattern);
    std::ofstream(folder_ + "/lp") << kScript;
    std::filesystem::permissions(folder_ + "/lp", std::filesystem::perms::owner_all);
    const char* path = getenv("PATH");
    previousPath_ = path ? path : "";
    setenv("PATH", (folder_ + ":" + previousPath_).c_str(), 1);
  }
  ~FakeLp() {
    setenv("PATH", previousPath_.c_str(), 1);
    std::filesystem::remove_all(folder_);
  }
  FakeLp(const FakeLp&) = delete;
  FakeLp& operator=(const FakeLp&) = delete;

  void EndWith(int status) { std::ofstream(folder_ + "/status") << status; }
  void EndRunWith(int n, int status) {
    std::ofstream(folder_ + "/status." + std::to_string(n)) << status;
  }
  // Never ends: after reading the whole job, or before reading any of it.
  void Hang() { std::ofstream(folder_ + "/hang") << ""; }
  void HangBeforeReading() { std::ofstream(folder_ + "/hang-first") << ""; }
  // Ends that many seconds after reading the job; writes the text on standard error first.
  void AnswerAfter(double seconds) { std::ofstream(folder_ + "/delay") << seconds; }
  void Say(const std::string& text) { std::ofstream(folder_ + "/say") << text; }

  // How many times lp ran, and the arguments (one a line) and input of run n.
  int Runs() const { return std::stoi("0" + Read("count")); }
  std::string Arguments(int n) const { return Read("args." + std::to_string(n)); }
  std::string Input(int n) const { return Read("input." + std::to_string(n)); }

 private:
  std::string Read(const std::string& name) const {
    std::ifstream in(folder_ + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::string folder_;
  std::string previousPath_;
};
