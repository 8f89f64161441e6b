// SPDX-License-Identifier: MIT
#pragma once
// A file or standard input read piece by piece, as a stream (a pipe needs no more memory for a
// million lines than for ten), that can be read once more from its first byte.

#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>

#include "platform/errors.h"
#include "platform/files.h"

namespace platform {

// The copy of a pipe that a rewind needs could not be kept in the temporary folder, which the
// text names.
struct CopyError : IoError {
  explicit CopyError(const std::string& folder) : IoError(kDiskFull, folder) {}
};

class InputStream {
 public:
  // The file a program name leads to; throws IoError. A folder is refused (kAccessError).
  static InputStream Open(const std::string& name);
  // The file at a path of the file system, taken as it is.
  static InputStream OpenPath(const std::string& path);
  // Standard input, not closed at the end.
  static InputStream StandardInput();

  InputStream(InputStream&& other) noexcept;
  InputStream& operator=(InputStream&&) = delete;
  ~InputStream();

  // Up to `size` bytes; 0 at the end. Throws IoError.
  std::size_t Read(char* buffer, std::size_t size);

  // The size in bytes when the input is a regular file, else 0 (unknown).
  long long Size() const { return size_; }

  // Reads again from the first byte. A regular file is read again; a pipe or terminal replays
  // a copy of what was read, kept in an unnamed temp file until the rewind (or until
  // ForgetStart), then goes on with the live input. Only one rewind. Throws CopyError when
  // the copy could not be kept.
  void Rewind();
  // No rewind will be asked for: the copy is dropped and no more is kept.
  void ForgetStart();

 private:
  InputStream(int fd, bool owned);

  int fd_ = -1;
  bool owned_ = false;
  bool seekable_ = false;
  long long size_ = 0;
  bool keeping_ = true;        // a pipe's bytes still go to the copy
  std::FILE* copy_ = nullptr;  // the kept bytes of a pipe, in TMPDIR
  bool copyFailed_ = false;    // the copy could not be made or written
  bool replaying_ = false;     // reading from the copy, then the live input
};

// The regular file that standard input reads, if it reads one: what an output must not replace
// when "-" is one of a command's inputs.
std::optional<FileIdentity> StandardInputIdentity();

}  // namespace platform
