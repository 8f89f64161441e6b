// SPDX-License-Identifier: MIT
#include "platform/destination/print_destination.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>

#include "platform/codepage/cp437.h"
#include "platform/destination/epson_image.h"
#include "platform/destination/pipe_signal.h"
#include "platform/destination/screen_dump_page.h"
#include "platform/destination/spooler.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/system_write.h"

namespace platform::destination {
namespace {

const char* Extension(JobKind kind) {
  switch (kind) {
    case JobKind::kText:
      return "TXT";
    case JobKind::kPostScript:
      return "PS";
    case JobKind::kPicture:
      return "PNG";
  }
  return "TXT";
}

// A printer failure of the file or device at `path`, with the system's reason: a device that
// is not ready (ENXIO) or takes nothing in time (ETIMEDOUT) counts as timed out.
[[noreturn]] void Fail(int errnoValue, const std::string& path) {
  if (errnoValue == ETIMEDOUT) throw IoError(kDeviceTimeout, path + ": took nothing in time");
  int number = errnoValue == ENXIO ? kDeviceTimeout : ErrorNumberFor(errnoValue);
  throw IoError(number, path + ": " + std::strerror(errnoValue));
}

bool SameLetters(const std::string& text, const std::string& upper) {
  if (text.size() != upper.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i)
    if ((text[i] >= 'a' && text[i] <= 'z' ? text[i] - 'a' + 'A' : text[i]) != upper[i])
      return false;
  return true;
}

// The number of a job file name "PRNnnnnn.EXT" (any case, five or more digits), or 0.
int JobNumber(const std::string& name) {
  std::size_t dot = name.find('.');
  if (dot == std::string::npos || dot < 8 || dot > 12 || !SameLetters(name.substr(0, 3), "PRN"))
    return 0;
  int number = 0;
  for (std::size_t i = 3; i < dot; ++i) {
    if (name[i] < '0' || name[i] > '9') return 0;
    number = number * 10 + (name[i] - '0');
  }
  std::string extension = name.substr(dot + 1);
  for (JobKind kind : {JobKind::kText, JobKind::kPostScript, JobKind::kPicture})
    if (SameLetters(extension, Extension(kind))) return number;
  return 0;
}

// Creates the folder's next job file, numbered above every job file already there; a number
// that another program takes first is skipped.
int CreateJobFile(const std::string& folder, JobKind kind, std::string& path) {
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) Fail(errno, folder);
  int highest = 0;
  while (dirent* entry = readdir(dir)) {
    int number = JobNumber(entry->d_name);
    if (number > highest) highest = number;
  }
  closedir(dir);
  for (int number = highest + 1;; ++number) {
    path = folder + "/" + JobFileName(number, kind);
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd >= 0) return fd;
    if (errno != EEXIST) Fail(errno, path);
  }
}

bool IsFolder(const std::string& name) {
  struct stat st;
  return stat(name.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

Form FormOf(const std::string& name) {
  std::string queue;
  if (SpoolerQueue(name, queue)) return Form::kSpooler;
  if (IsFolder(name) || (!name.empty() && name.back() == '/')) return Form::kFolder;
  return Form::kPath;
}

// A file that receives every job must not be the open data file: the jobs would be added to
// it. Compared by identity, as the data file's name is matched without regard to case.
void RefuseDataFile(PrintDestination& d, const struct stat& st) {
  if (d.dataFile.empty() || !S_ISREG(st.st_mode)) return;
  const std::optional<FileIdentity> data = IdentityOf(d.dataFile);
  if (!data ||
      *data != FileIdentity{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)})
    return;
  close(d.fd);
  d.fd = -1;
  throw IoError(kAccessError, d.name + ": is the open data file, which print jobs would damage");
}

void OpenTarget(PrintDestination& d) {
  if (d.form == Form::kUnsettled) d.form = FormOf(d.name);
  if (d.form == Form::kSpooler) {
    d.target = Target::kSpooler;
    return;
  }
  if (d.form == Form::kFolder) {
    d.fd = CreateJobFile(d.name, d.kind, d.path);
    d.target = Target::kFile;
    d.emptyJobFile = true;
    return;
  }
  struct stat st;
  // A device or a file: every job is added at its end. O_NONBLOCK so that a device that takes
  // nothing makes the write wait in poll, where the time limit applies.
  d.path = d.name;
  d.fd =
      open(d.path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
  if (d.fd < 0) Fail(errno, d.path);
  if (fstat(d.fd, &st) != 0) {
    const int failure = errno;
    close(d.fd);
    d.fd = -1;
    Fail(failure, d.path);
  }
  RefuseDataFile(d, st);
  d.target = S_ISREG(st.st_mode) ? Target::kFile : Target::kStream;
}

// Writes the bytes; returns how many went before a failure (errno set) or `size`.
std::size_t WriteWithin(int fd, const char* data, std::size_t size, int timeLimitMs) {
  PipeSignalHeld held;
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeLimitMs);
  std::size_t done = 0;
  while (done < size) {
    ssize_t n = SystemWrite(fd, data + done, size - done);
    if (n >= 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) return done;
    auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    pollfd p{fd, POLLOUT, 0};
    if (left <= 0 || poll(&p, 1, static_cast<int>(left)) == 0) {
      errno = ETIMEDOUT;
      return done;
    }
  }
  return size;
}

void CloseTarget(PrintDestination& d) {
  if (d.fd >= 0) close(d.fd);
  d.fd = -1;
  d.jobOpen = false;
  d.target = Target::kNone;
  d.spool.clear();
  d.heldEmptyLines = 0;
  d.failedLine.clear();
  d.failedSent = 0;
  d.emptyJobFile = false;
}

// One piece of output of the open job: the first one opens its target. A file is cut back to
// where the piece began when it fails; a stream remembers how much of it went.
void Output(PrintDestination& d, const std::string& bytes) {
  if (d.target == Target::kNone) OpenTarget(d);
  if (d.target == Target::kSpooler) {
    d.spool += bytes;
    return;
  }
  if (d.target == Target::kFile) {
    off_t start = lseek(d.fd, 0, SEEK_END);
    if (start < 0) Fail(errno, d.path);
    if (WriteWithin(d.fd, bytes.data(), bytes.size(), d.timeLimitMs) == bytes.size()) {
      d.emptyJobFile = false;
      if (d.form == Form::kPath) d.jobsIntoFile = true;
      return;
    }
    int failure = errno;
    if (ftruncate(d.fd, start) != 0) Fail(errno, d.path);
    Fail(failure, d.path);
  }
  std::size_t skip = d.failedLine == bytes ? d.failedSent : 0;
  std::size_t sent =
      skip + WriteWithin(d.fd, bytes.data() + skip, bytes.size() - skip, d.timeLimitMs);
  if (sent == bytes.size()) {
    d.failedLine.clear();
    d.failedSent = 0;
    return;
  }
  int failure = errno;
  d.failedLine = bytes;
  d.failedSent = sent;
  Fail(failure, d.path);
}

// A text line for the spooler: UTF-8 with a plain line end; empty lines are held until it is
// known that the page goes on after them.
void SpoolTextLine(PrintDestination& d, const std::string& line) {
  if (line.empty()) {
    ++d.heldEmptyLines;
    return;
  }
  d.spool.append(static_cast<std::size_t>(d.heldEmptyLines), '\n');
  d.heldEmptyLines = 0;
  d.spool += Cp437ToUtf8(line);
  d.spool += '\n';
}

// Does one step of the printer; a failure's reason is noted for the end of the program (once
// for each different reason) before it goes on to the caller.
template <typename Step>
void Noting(PrintDestination& d, Step step) {
  try {
    step();
  } catch (const IoError& e) {
    std::string reason = e.what();
    // A file or device path's own name is already in the note.
    if (reason.rfind(d.name + ": ", 0) == 0) reason.erase(0, d.name.size() + 2);
    const std::string note = "printing to " + d.name + " failed: " + reason;
    if (std::find(d.failures.begin(), d.failures.end(), note) == d.failures.end())
      d.failures.push_back(note);
    throw;
  }
}

}  // namespace

std::vector<std::string> Notes(const PrintDestination& d) {
  std::vector<std::string> notes = d.failures;
  if (d.jobsIntoFile)
    notes.push_back("print jobs were added to the file " + d.name + ", which is not a folder");
  return notes;
}

std::string JobFileName(int number, JobKind kind) {
  char name[32];
  std::snprintf(name, sizeof name, "PRN%05d.%s", number, Extension(kind));
  return name;
}

void BeginJob(PrintDestination& d, JobKind kind) {
  if (d.jobOpen) AbandonJob(d);
  d.jobOpen = true;
  d.kind = kind;
}

void WriteLine(PrintDestination& d, const std::string& line) {
  if (!d.jobOpen) BeginJob(d, JobKind::kText);
  Noting(d, [&] {
    if (d.target == Target::kNone) OpenTarget(d);
    if (d.target == Target::kSpooler && d.kind == JobKind::kText) {
      SpoolTextLine(d, line);
      return;
    }
    Output(d, line + "\r\n");
  });
}

void EndPage(PrintDestination& d) {
  if (d.target != Target::kSpooler || d.kind != JobKind::kText) return;
  d.heldEmptyLines = 0;
  d.spool += '\f';
}

void WritePicture(PrintDestination& d, const Bitmap& bitmap) {
  if (!d.jobOpen) BeginJob(d, JobKind::kPicture);
  Noting(d, [&] {
    if (d.target == Target::kNone) OpenTarget(d);
    // A device (or a file that receives every job) is taken for a dot matrix printer; the
    // spooler gets a page of black dots on white paper, a folder the screen's picture.
    switch (d.form) {
      case Form::kPath:
        return Output(d, EpsonBitImage(bitmap));
      case Form::kSpooler:
        return Output(d, ScreenDumpPage(bitmap));
      default:
        return Output(d, EncodePng(bitmap));
    }
  });
}

void EndJob(PrintDestination& d) {
  if (!d.jobOpen) return;
  Noting(d, [&] {
    if (d.target == Target::kSpooler) {
      // Empty lines after the last page end belong to no page: they are not handed over.
      std::string queue;
      SpoolerQueue(d.name, queue);
      if (!d.spool.empty())
        HandOverToSpooler(queue, d.kind, d.spool, d.timeLimitMs, d.answerLimitMs);
      CloseTarget(d);
      return;
    }
    int fd = d.fd;
    std::string path = d.path;
    d.fd = -1;
    CloseTarget(d);
    if (fd >= 0 && SystemClose(fd) != 0) Fail(errno, path);
  });
}

void AbandonJob(PrintDestination& d) {
  // A job whose first line never went leaves no file, like a job that printed nothing.
  if (d.emptyJobFile) unlink(d.path.c_str());
  CloseTarget(d);
}

}  // namespace platform::destination

namespace platform {

bool IsSpoolerDestination(const std::string& destination) {
  std::string queue;
  return destination::SpoolerQueue(destination, queue);
}

// A name ending in "/" is meant as a folder: a mistyped one must not become a file that
// collects every job.
std::string PrinterDestinationProblem(const std::string& name) {
  if (IsSpoolerDestination(name) || name.empty() || name.back() != '/' ||
      destination::IsFolder(name))
    return "";
  // "FILE/" cannot be looked up at all: whether FILE exists decides the reason.
  const std::string path = name.substr(0, name.find_last_not_of('/') + 1);
  struct stat st;
  return "--printer=" + name +
         (stat(path.c_str(), &st) == 0 ? ": not a folder" : ": no such folder");
}

}  // namespace platform
