// SPDX-License-Identifier: MIT
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <map>
#include <string_view>

#include "platform/codepage/cp437.h"
#include "platform/file_steps.h"
#include "platform/system_write.h"

namespace platform {
namespace {

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  return true;
}

bool Exists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

// The entries of the folders read so far, each by its name in lower case (a..z), the first
// of a spelling in the folder's order as a scan finds it; nothing for a folder that cannot be
// read.
using FolderListings = std::map<std::string, std::optional<std::map<std::string, std::string>>>;

std::string LowerCased(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = LowerAscii(c);
  return lower;
}

// The entry of `folder` that matches `part` case-insensitively, or `part` itself. With
// `listings`, a folder is read once for every part looked up in it.
std::string MatchEntry(const std::string& folder, const std::string& part,
                       FolderListings* listings) {
  std::string candidate =
      folder.empty() ? part : (folder == "/" ? "/" + part : folder + "/" + part);
  if (part == "." || part == ".." || Exists(candidate)) return part;
  if (listings) {
    auto [listing, added] = listings->try_emplace(folder);
    if (added) {
      if (DIR* dir = opendir(folder.empty() ? "." : folder.c_str())) {
        listing->second.emplace();
        while (dirent* entry = readdir(dir))
          listing->second->try_emplace(LowerCased(entry->d_name), entry->d_name);
        closedir(dir);
      }
    }
    if (!listing->second) return part;
    const auto found = listing->second->find(LowerCased(part));
    return found == listing->second->end() ? part : found->second;
  }
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return part;
  std::string found = part;
  while (dirent* entry = readdir(dir)) {
    if (EqualIgnoringCase(entry->d_name, part)) {
      found = entry->d_name;
      break;
    }
  }
  closedir(dir);
  return found;
}

std::string Resolve(const std::string& name, FolderListings* listings) {
  std::string text = Cp437ToUtf8(name);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  for (char& c : text)
    if (c == '\\') c = '/';
  // A path that exists as written is what the walk below gives, part for part (each prefix of
  // it exists too, and the exact match wins), unless it holds an empty part the walk drops.
  const bool emptyPart =
      text.find("//") != std::string::npos || (text.size() > 1 && text.back() == '/');
  if (!text.empty() && !emptyPart && Exists(text)) return text;
  std::string path = (!text.empty() && text[0] == '/') ? "/" : "";
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('/', start);
    if (end == std::string::npos) end = text.size();
    std::string part = text.substr(start, end - start);
    if (!part.empty()) {
      part = MatchEntry(path, part, listings);
      path = path.empty() ? part : (path == "/" ? "/" + part : path + "/" + part);
    }
    start = end + 1;
  }
  return path;
}

}  // namespace

std::string LastPart(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string FolderOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

void Fail(const std::string& path) { throw IoError(ErrorNumberFor(errno), path); }

void WriteAll(int fd, std::string_view bytes, const std::string& path) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = SystemWrite(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail(path);
    }
    done += static_cast<std::size_t>(n);
  }
}

void CloseQuietly(int fd) {
  int saved = errno;
  close(fd);
  errno = saved;
}

int OpenNow(const std::string& path, int flags) {
  int fd = open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) return fd;
  int status = fcntl(fd, F_GETFL);
  if (status < 0 || fcntl(fd, F_SETFL, status & ~O_NONBLOCK) < 0) {
    CloseQuietly(fd);
    return -1;
  }
  return fd;
}

bool IsStreamAt(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
}

std::string ResolveName(const std::string& name) { return Resolve(name, nullptr); }

std::vector<std::string> ResolveNames(const std::vector<std::string>& names) {
  FolderListings listings;
  std::vector<std::string> paths;
  paths.reserve(names.size());
  for (const std::string& name : names) paths.push_back(Resolve(name, &listings));
  return paths;
}

bool FileExists(const std::string& name) {
  std::string path = ResolveName(name);
  if (path.empty() || LastPart(path)[0] == '.') return false;
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool RegularFileAt(const std::string& name) {
  std::string path = ResolveName(name);
  struct stat st;
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FolderAt(const std::string& name) {
  std::string path = ResolveName(name);
  struct stat st;
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string ReadWholeFile(const std::string& name, std::size_t maxBytes, ReadFrom from,
                          std::optional<FileStamp>* stamp) {
  std::string path = ResolveName(name);
  int fd = OpenNow(path, O_RDONLY);
  if (fd < 0) Fail(path);
  struct stat st;
  if (fstat(fd, &st) != 0) {
    CloseQuietly(fd);
    Fail(path);
  }
  bool stream = S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode) || S_ISSOCK(st.st_mode);
  if (!S_ISREG(st.st_mode) && !(stream && from == ReadFrom::kFileOrStream)) {
    close(fd);
    errno = S_ISDIR(st.st_mode) ? EISDIR : EACCES;
    Fail(path);
  }
  auto tooLarge = [&] {
    close(fd);
    throw IoError(kTooLarge, path + ": over " + std::to_string(maxBytes) + " bytes");
  };
  if (S_ISREG(st.st_mode) && static_cast<std::uintmax_t>(st.st_size) > maxBytes) tooLarge();
  if (stamp) *stamp = S_ISREG(st.st_mode) ? std::optional(StampFrom(st)) : std::nullopt;
  std::string bytes;
  char buffer[65536];
  for (;;) {
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      CloseQuietly(fd);
      Fail(path);
    }
    if (n == 0) break;
    if (static_cast<std::size_t>(n) > maxBytes - bytes.size()) tooLarge();
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  close(fd);
  return bytes;
}

void WriteWholeFile(const std::string& name, const std::string& bytes) {
  std::string path = ResolveName(name);
  int fd = OpenNow(path, O_WRONLY | O_CREAT | O_TRUNC);
  if (fd < 0) Fail(path);
  try {
    WriteAll(fd, bytes, path);
  } catch (const IoError&) {
    close(fd);
    throw;
  }
  if (SystemClose(fd) != 0) Fail(path);
}

std::optional<FileIdentity> IdentityOf(const std::string& name) {
  return IdentityAt(ResolveName(name));
}

std::optional<FileIdentity> IdentityAt(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return std::nullopt;
  return FileIdentity{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
}

FileStamp StampFrom(const struct stat& st) {
  return FileStamp{{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)},
                   static_cast<int64_t>(st.st_size),
                   static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

std::optional<FileStamp> StampOf(const std::string& name) { return StampAt(ResolveName(name)); }

std::optional<FileStamp> StampAt(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return std::nullopt;
  return StampFrom(st);
}

bool SameFile(const std::string& a, const std::string& b) {
  const std::optional<FileIdentity> first = IdentityOf(a);
  return first && first == IdentityOf(b);
}

bool IsStreamFile(const std::string& name) { return IsStreamAt(ResolveName(name)); }

std::size_t OpenFileLimit() {
  struct rlimit limit;
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return SIZE_MAX;
  return static_cast<std::size_t>(limit.rlim_cur);
}

bool IsTerminal(std::FILE* stream) { return isatty(fileno(stream)) == 1; }

}  // namespace platform
