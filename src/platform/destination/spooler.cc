#include "platform/destination/spooler.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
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
      return "document-format=image/png";
  }
  return "document-format=text/plain";
}

[[noreturn]] void Refused(const std::string& why) { throw IoError(kDeviceError, "lp: " + why); }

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

// lp's exit status, or -1 when it has not ended by the deadline (it is then stopped).
int AwaitExit(pid_t pid, Clock::time_point deadline) {
  for (;;) {
    int status = 0;
    pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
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
                       int timeLimitMs) {
  // "-dQUEUE" as one word: a queue name that begins with "-" stays a queue name.
  std::vector<std::string> words = {"lp", "-s", "-t", "KALDORIX", "-o", DocumentFormat(kind)};
  if (!queue.empty()) words.push_back("-d" + queue);
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  int input[2];
  if (pipe2(input, O_CLOEXEC) != 0) Refused("no pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
  // Its messages would land on the program's screen.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int spawned = posix_spawnp(&pid, "lp", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(input[0]);
  if (spawned != 0) {
    close(input[1]);
    Refused("cannot run lp");
  }

  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeLimitMs);
  fcntl(input[1], F_SETFL, O_NONBLOCK);
  bool fed;
  {
    PipeSignalHeld held;  // lp that ends early must not end the program
    fed = Feed(input[1], bytes, deadline);
  }
  close(input[1]);
  int status = AwaitExit(pid, fed ? deadline : Clock::now());
  if (status < 0) throw IoError(kDeviceTimeout, "lp: no answer");
  if (status != 0) Refused("job refused");
}

}  // namespace platform::destination
