// SPDX-License-Identifier: MIT
#include "platform/destination/spooler.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/destination/pipe_signal.h"
#include "platform/errors.h"

extern char** environ;

namespace platform::destination {
namespace {

const char* DocumentFormat(JobKind kind) {
  switch (kind) {
    case JobKind::kText:
      return "document-format=text/plain";
    case JobKind::kPostScript:
      // Without it the spooler prints a job without a "%!" header as a listing of its text.
      return "document-format=application/postscript";
    case JobKind::kPicture:
      return "document-format=application/postscript";  // the page of ScreenDumpPage
  }
  return "document-format=text/plain";
}

[[noreturn]] void Refused(const std::string& why) { throw IoError(kDeviceError, why); }

using Clock = std::chrono::steady_clock;

int MillisecondsLeft(Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// Feeds the bytes to lp's input; false when the time ran out. A write refused because lp
// has gone ends the feeding: its exit status tells what happened.
bool Feed(int fd, const std::string& bytes, Clock::time_point deadline) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n >= 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    if (errno == EINTR) continue;
    if (errno != EAGAIN) return true;
    pollfd p{fd, POLLOUT, 0};
    if (poll(&p, 1, MillisecondsLeft(deadline)) == 0) return false;
  }
  return true;
}

// What lp writes on its standard error, read as it comes so that lp never waits for room;
// the first line is kept as the reason of a failure.
struct Messages {
  int fd = -1;
  std::string text;

  void Read() {
    char buffer[512];
    for (;;) {
      ssize_t n = read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return;
      text.append(buffer, std::min<std::size_t>(static_cast<std::size_t>(n),
                                                text.size() < 512 ? 512 - text.size() : 0));
    }
  }
  std::string FirstLine() const {
    std::string line = text.substr(0, text.find('\n'));
    for (char& c : line)
      if (static_cast<unsigned char>(c) < 32 || c == 127) c = '?';
    return line;
  }
};

// True once lp has taken every byte fed to it out of the pipe.
bool PipeDrained(int fd) {
  int waiting = 0;
  return ioctl(fd, FIONREAD, &waiting) == 0 && waiting == 0;
}

// Waits until lp has read what was fed (true) or the deadline; false also when lp ends first.
bool AwaitDrained(int fd, pid_t pid, Messages& messages, Clock::time_point deadline) {
  for (;;) {
    if (PipeDrained(fd)) return true;
    messages.Read();
    siginfo_t info{};
    if (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
        info.si_pid == pid)
      return false;
    if (MillisecondsLeft(deadline) == 0) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// lp's exit status, or -1 when it has not ended by the deadline (it is then stopped).
int AwaitExit(pid_t pid, Messages& messages, Clock::time_point deadline) {
  for (;;) {
    messages.Read();
    int status = 0;
    pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) {
      messages.Read();
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
    }
    if (r < 0 && errno != EINTR) return 128;
    if (MillisecondsLeft(deadline) == 0) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

}  // namespace

bool SpoolerQueue(const std::string& destination, std::string& queue) {
  if (destination == "lp") {
    queue.clear();
    return true;
  }
  if (destination.rfind("lp:", 0) != 0) return false;
  queue = destination.substr(3);
  return true;
}

void HandOverToSpooler(const std::string& queue, JobKind kind, const std::string& bytes,
                       int timeLimitMs, int answerLimitMs) {
  // "-dQUEUE" as one word: a queue name that begins with "-" stays a queue name.
  std::vector<std::string> words = {"lp", "-s", "-t", "KALDORIX", "-o", DocumentFormat(kind)};
  if (!queue.empty()) words.push_back("-d" + queue);
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  int input[2];
  int errors[2];
  if (pipe2(input, O_CLOEXEC) != 0) Refused("no pipe for lp");
  if (pipe2(errors, O_CLOEXEC) != 0) {
    close(input[0]);
    close(input[1]);
    Refused("no pipe for lp");
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
  // Its messages would land on the program's screen: standard error comes back to us, for the
  // reason of a failure.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, errors[1], STDERR_FILENO);
  pid_t pid = 0;
  int spawned = posix_spawnp(&pid, "lp", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(input[0]);
  close(errors[1]);
  if (spawned != 0) {
    close(input[1]);
    close(errors[0]);
    Refused(std::string("cannot run lp: ") + std::strerror(spawned));
  }
  Messages messages{errors[0], {}};
  fcntl(errors[0], F_SETFL, O_NONBLOCK);

  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeLimitMs);
  fcntl(input[1], F_SETFL, O_NONBLOCK);
  bool taken;
  {
    PipeSignalHeld held;  // lp that ends early must not end the program
    taken = Feed(input[1], bytes, deadline) && AwaitDrained(input[1], pid, messages, deadline);
  }
  close(input[1]);
  // lp that has read the whole job is waited for longer: a job that it submits late must not
  // be handed over a second time by a retry.
  const Clock::time_point answerDeadline =
      taken ? std::max(deadline, Clock::now() + std::chrono::milliseconds(answerLimitMs))
            : deadline;
  int status = AwaitExit(pid, messages, answerDeadline);
  close(errors[0]);
  const std::string said = messages.FirstLine();
  if (status < 0)
    throw IoError(kDeviceTimeout,
                  taken ? "lp read the job but gave no answer" : "lp did not read the job in time");
  if (status != 0)
    Refused(said.empty() ? "lp refused the job (exit status " + std::to_string(status) + ")"
                         : said);
}

}  // namespace platform::destination
