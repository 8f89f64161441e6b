// SPDX-License-Identifier: MIT
#include "platform/outputs.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <ctime>
#include <map>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/file_steps.h"
#include "platform/files.h"
#include "platform/system_write.h"

namespace platform {
namespace {

// Temp files are named after the file they replace and the process that writes them, and
// locked by it while it lives: ".DATA.DAT.kaldorix-PID-XXXXXX".
std::string TempPrefix(const std::string& path) {
  std::string folder = FolderOf(path);
  return (folder == "/" ? "" : folder) + "/." + LastPart(path) + ".kaldorix-";
}

// A temp file of this name is another's, left behind when no process holds it any longer: its
// writer is gone, or it is unlocked and old (the number was given to a new process).
bool IsStaleTemp(const std::string& path, std::string_view suffix) {
  std::size_t dash = suffix.find('-');
  if (dash == std::string_view::npos || dash == 0 || suffix.size() - dash - 1 != 6) return false;
  long pid = 0;
  auto [end, error] = std::from_chars(suffix.data(), suffix.data() + dash, pid);
  if (error != std::errc() || end != suffix.data() + dash || pid <= 0) return false;
  int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  bool mine = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid();
  bool unlocked = mine && flock(fd, LOCK_EX | LOCK_NB) == 0;
  close(fd);
  if (!unlocked) return false;
  bool writerGone = kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
  return writerGone || std::time(nullptr) - st.st_mtime > 60;
}

// Removes the stale temp files of the named files (last parts of paths) in one folder, in one
// pass over its entries.
void RemoveStaleTempsIn(const std::string& folder, const std::set<std::string>& names) {
  constexpr std::string_view kMark = ".kaldorix-";
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return;
  std::vector<std::string> stale;
  while (dirent* entry = readdir(dir)) {
    std::string_view name = entry->d_name;
    const std::size_t mark = name.rfind(kMark);
    if (name[0] != '.' || mark == std::string_view::npos || mark < 2) continue;
    if (!names.count(std::string(name.substr(1, mark - 1)))) continue;
    std::string full = (folder == "/" ? "" : folder) + "/" + std::string(name);
    if (IsStaleTemp(full, name.substr(mark + kMark.size()))) stale.push_back(full);
  }
  closedir(dir);
  for (const std::string& file : stale) unlink(file.c_str());
}

void RemoveStaleTemps(const std::string& path) {
  RemoveStaleTempsIn(FolderOf(path), {LastPart(path)});
}

// Flushes the folder's entries, so that a rename in it reaches the disk.
// The rename has already replaced the file, so only a device error counts as a failure: a
// folder that may be written but not read, or a file system that cannot flush folders, is no
// reason to report a save that happened as failed.
void SyncFolder(const std::string& folder) {
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  if (SystemSync(fd) != 0 && errno == EIO) {
    CloseQuietly(fd);
    Fail(folder);
  }
  close(fd);
}

// The permissions of a new file under the process's umask.
mode_t NewFileMode() {
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// True when the kernel would refuse to follow the link (with fs.protected_symlinks): it lies
// in a sticky folder that everyone may write, such as /tmp, and neither the caller nor the
// folder's owner owns it, so that another user may have put it there to lead a write astray.
bool ProtectedLink(const std::string& link, const struct stat& linkStat) {
  struct stat folder;
  if (stat(FolderOf(link).c_str(), &folder) != 0) return false;
  const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
  return shared && linkStat.st_uid != geteuid() && linkStat.st_uid != folder.st_uid;
}

// The file a name leads to after following symbolic links, so that a replacement is written
// beside the real file and the link stays a link. A link the kernel would not follow is
// refused with kAccessError.
std::string FollowLinks(std::string path) {
  // A link that leads nowhere yet still names the file that writing through it would make.
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    if (ProtectedLink(path, st)) {
      errno = EACCES;
      Fail(path);
    }
    std::vector<char> target(static_cast<std::size_t>(st.st_size) + 2);
    ssize_t n = readlink(path.c_str(), target.data(), target.size() - 1);
    if (n < 0) return path;
    std::string next(target.data(), static_cast<std::size_t>(n));
    path = (next[0] == '/' || FolderOf(path) == ".") ? next : FolderOf(path) + "/" + next;
  }
  return path;
}

// A new file beside `path` under a temp name, with the permissions `mode`.
OutputFile BeginTemp(const std::string& path, mode_t mode) {
  OutputFile file;
  file.path = path;
  std::string pattern = TempPrefix(path) + std::to_string(getpid()) + "-XXXXXX";
  std::vector<char> temp(pattern.begin(), pattern.end());
  temp.push_back('\0');
  file.fd = mkostemp(temp.data(), O_CLOEXEC);
  if (file.fd < 0) Fail(path);
  file.tempPath = temp.data();
  // Held until the descriptor closes, also by a kill: the mark of a temp file still in use.
  if (flock(file.fd, LOCK_EX | LOCK_NB) != 0 || fchmod(file.fd, mode) != 0) {
    int saved = errno;
    AbandonOutput(file);
    errno = saved;
    Fail(path);
  }
  return file;
}

// A new file beside the real one (beside a symbolic link's target), with the permissions of
// the file it will replace; `resolved` is what ResolveName gave.
OutputFile BeginReplacement(const std::string& resolved) {
  const std::string path = FollowLinks(resolved);
  // A data file is a regular file: a rename over a device or a pipe would destroy it.
  struct stat existing;
  const bool exists = stat(path.c_str(), &existing) == 0;
  if (exists && !S_ISREG(existing.st_mode)) {
    errno = S_ISDIR(existing.st_mode) ? EISDIR : EACCES;
    Fail(path);
  }
  // A file its owner protected against writing stays protected, although the rename would
  // only need the folder's permission.
  if (exists && access(path.c_str(), W_OK) != 0) Fail(path);
  return BeginTemp(path, exists ? existing.st_mode & 07777 : NewFileMode());
}

// Flushes and closes the new file beside its place; throws IoError after removing it.
void CompleteTemp(OutputFile& file) {
  try {
    if (SystemSync(file.fd) != 0) Fail(file.tempPath);
    int fd = std::exchange(file.fd, -1);
    if (SystemClose(fd) != 0) Fail(file.tempPath);
  } catch (const IoError&) {
    AbandonOutput(file);
    throw;
  }
}

// Puts the completed new file in its place; throws IoError after removing it.
void PlaceTemp(OutputFile& file) {
  if (SystemRename(file.tempPath.c_str(), file.path.c_str()) != 0) {
    int saved = errno;
    AbandonOutput(file);
    errno = saved;
    Fail(file.path);
  }
  file.tempPath.clear();
  SyncFolder(FolderOf(file.path));
  RemoveStaleTemps(file.path);
}

}  // namespace

void ReplaceFile(const std::string& name, const std::string& bytes) {
  std::optional<FileStamp> unknown;
  ReplaceUnchangedFile(name, bytes, unknown);
}

bool ReplaceUnchangedFile(const std::string& name, const std::string& bytes,
                          std::optional<FileStamp>& stamp) {
  OutputFile file = BeginReplacement(ResolveName(name));
  try {
    WriteOutput(file, bytes.data(), bytes.size());
    struct stat written;
    if (fstat(file.fd, &written) != 0) Fail(file.tempPath);
    CompleteTemp(file);
    // As late as can be: what another process does after this check is lost with its file.
    const std::optional<FileStamp> now = StampAt(file.path);
    if (stamp && now && *now != *stamp) {
      AbandonOutput(file);
      return false;
    }
    PlaceTemp(file);
    stamp = StampFrom(written);
  } catch (const IoError&) {
    AbandonOutput(file);
    throw;
  }
  return true;
}

OutputFile BeginOutput(const std::string& name) { return BeginOutputAt(ResolveName(name)); }

OutputFile BeginOutputAt(const std::string& path) {
  if (!IsStreamAt(path)) return BeginReplacement(path);
  OutputFile file;
  file.path = path;
  file.fd = OpenNow(file.path, O_WRONLY);
  if (file.fd < 0) Fail(file.path);
  return file;
}

void WriteOutput(OutputFile& file, const char* data, std::size_t size) {
  WriteAll(file.fd, std::string_view(data, size),
           file.tempPath.empty() ? file.path : file.tempPath);
}

void FinishOutput(OutputFile& file) {
  if (file.tempPath.empty()) {
    int fd = std::exchange(file.fd, -1);
    if (SystemClose(fd) != 0) Fail(file.path);
    return;
  }
  CompleteTemp(file);
  PlaceTemp(file);
}

std::string WithProcessId(const std::string& name) { return name + "-" + std::to_string(getpid()); }

std::optional<std::string> CreateFirstFreeFile(const std::string& beside,
                                               const std::vector<std::string>& names,
                                               const std::string& bytes) {
  const std::string besidePath = ResolveName(beside);
  OutputFile file = BeginTemp(besidePath, NewFileMode());
  try {
    WriteOutput(file, bytes.data(), bytes.size());
    CompleteTemp(file);
  } catch (const IoError&) {
    AbandonOutput(file);
    throw;
  }
  std::vector<std::string> candidates = names;
  if (!names.empty()) candidates.push_back(WithProcessId(names.front()));
  std::optional<std::string> made;
  std::string failed;
  int failure = 0;
  for (const std::string& path : ResolveNames(candidates)) {
    // A link, unlike a rename, never replaces what is there.
    if (SystemLink(file.tempPath.c_str(), path.c_str()) == 0) {
      made = path;
      break;
    }
    if (errno != EEXIST) {
      failure = errno;
      failed = path;
      break;
    }
  }
  AbandonOutput(file);
  if (failure != 0) {
    errno = failure;
    Fail(failed);
  }
  if (made) SyncFolder(FolderOf(*made));
  RemoveStaleTemps(besidePath);
  return made;
}

std::vector<std::optional<IoError>> FinishOutputs(std::vector<OutputFile>& files) {
  std::vector<std::optional<IoError>> failures(files.size());
  // The new files' bytes first, one flush per file system, while every descriptor still holds
  // its temp file's lock.
  std::set<dev_t> flushed;
  for (std::size_t i = 0; i < files.size(); ++i) {
    OutputFile& file = files[i];
    struct stat st;
    if (file.tempPath.empty() || fstat(file.fd, &st) != 0 || flushed.count(st.st_dev)) continue;
    if (SystemSyncFileSystem(file.fd) == 0) {
      flushed.insert(st.st_dev);
      continue;
    }
    // The flush failed: nothing on that file system may take its place.
    const int saved = errno;
    for (std::size_t j = i; j < files.size(); ++j) {
      struct stat other;
      if (files[j].tempPath.empty() || fstat(files[j].fd, &other) != 0 || other.st_dev != st.st_dev)
        continue;
      failures[j] = IoError(ErrorNumberFor(saved), files[j].path);
      AbandonOutput(files[j]);
    }
  }
  std::vector<bool> replaced(files.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    OutputFile& file = files[i];
    if (failures[i]) continue;
    try {
      const bool replacement = !file.tempPath.empty();
      if (SystemClose(std::exchange(file.fd, -1)) != 0)
        Fail(replacement ? file.tempPath : file.path);
      if (!replacement) continue;
      if (SystemRename(file.tempPath.c_str(), file.path.c_str()) != 0) Fail(file.path);
      file.tempPath.clear();
      replaced[i] = true;
    } catch (const IoError& e) {
      failures[i] = e;
      AbandonOutput(file);
    }
  }
  std::set<std::string> folders;
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::string folder = FolderOf(files[i].path);
    if (!replaced[i] || !folders.insert(folder).second) continue;
    try {
      SyncFolder(folder);
    } catch (const IoError& e) {
      // Only a device error: the files are in place, but their names may not survive.
      for (std::size_t j = i; j < files.size(); ++j) {
        if (replaced[j] && FolderOf(files[j].path) == folder) failures[j] = e;
      }
    }
  }
  std::map<std::string, std::set<std::string>> namesByFolder;
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (replaced[i]) namesByFolder[FolderOf(files[i].path)].insert(LastPart(files[i].path));
  }
  for (const auto& [folder, names] : namesByFolder) RemoveStaleTempsIn(folder, names);
  return failures;
}

void AbandonOutput(OutputFile& file) {
  if (file.fd >= 0) CloseQuietly(std::exchange(file.fd, -1));
  if (!file.tempPath.empty()) unlink(file.tempPath.c_str());
  file.tempPath.clear();
}

}  // namespace platform
