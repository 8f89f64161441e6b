// SPDX-License-Identifier: MIT
#pragma once
// Files named as the program holds them: code page 437, `\` or `/` between folders, each part
// matched case-insensitively on the real file system.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/errors.h"

namespace platform {

// The UTF-8 path on the file system that a program name leads to: each existing part matched
// exactly first, then case-insensitively (a..z); parts that do not exist stay as written.
std::string ResolveName(const std::string& name);

// What ResolveName gives for each name, with each folder read at most once for all the names
// in it that do not exist as written: a run that makes many new files in one folder passes
// over its entries once instead of once per file.
std::vector<std::string> ResolveNames(const std::vector<std::string>& names);

// True when the name leads to a regular file whose name does not begin with a dot.
bool FileExists(const std::string& name);

// True when the name leads to a regular file, hidden or not: what writing would replace.
bool RegularFileAt(const std::string& name);

// True when the name leads to a folder.
bool FolderAt(const std::string& name);

// What a read takes: only a regular file, or also a stream (a pipe, a FIFO, a device) read
// up to its end.
enum class ReadFrom { kRegularFile, kFileOrStream };

// The whole file, of at most maxBytes (more is kTooLarge, and no more is read); throws IoError.
// Opening never waits for a writer: a FIFO that nobody writes to is an empty stream, and
// refused like anything else that is not a regular file unless streams are taken.
// With `stamp`, also what the file was when the read began (nothing for a stream).
struct FileStamp;
std::string ReadWholeFile(const std::string& name, std::size_t maxBytes = SIZE_MAX,
                          ReadFrom from = ReadFrom::kRegularFile,
                          std::optional<FileStamp>* stamp = nullptr);

// Creates or truncates the file and writes the bytes; a failure leaves what was written so
// far and throws IoError. Opening never waits for a reader: a FIFO that nobody reads fails.
void WriteWholeFile(const std::string& name, const std::string& bytes);

// What tells one file from another: two names lead to the same file when their identities are
// equal.
struct FileIdentity {
  uint64_t device = 0;
  uint64_t inode = 0;
  auto operator<=>(const FileIdentity&) const = default;
};

// The identity of the existing file the name leads to; nothing when there is none.
std::optional<FileIdentity> IdentityOf(const std::string& name);
// The same for the path that ResolveName gave for a name.
std::optional<FileIdentity> IdentityAt(const std::string& path);

// What tells whether a file changed since it was read or written: which file it is, its size
// and the time of its last change.
struct FileStamp {
  FileIdentity identity;
  int64_t size = 0;
  int64_t changedNanoseconds = 0;
  bool operator==(const FileStamp&) const = default;
};

// The stamp of the existing file the name leads to; nothing when there is none.
std::optional<FileStamp> StampOf(const std::string& name);
// The same for the path that ResolveName gave for a name.
std::optional<FileStamp> StampAt(const std::string& path);

// True when both names lead to the same existing file.
bool SameFile(const std::string& a, const std::string& b);

// True when the name leads to an existing file that is neither a regular file nor a folder (a
// device, a pipe, a socket): it takes bytes as a stream and must not be replaced by a file.
bool IsStreamFile(const std::string& name);

// How many files the process may hold open at once.
std::size_t OpenFileLimit();

// True when the stream is a terminal (for a progress line that only a person reads).
bool IsTerminal(std::FILE* stream);

}  // namespace platform
