#pragma once
// Files named as the program holds them: code page 437, `\` or `/` between folders, each part
// matched case-insensitively on the real file system.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {

// A file or printer operation failed; `number` is the error number the user is shown
// (61 disk full, 75 access refused, 76 path not found, others of our own).
struct IoError : std::runtime_error {
  IoError(int errorNumber, const std::string& detail)
      : std::runtime_error(detail), number(errorNumber) {}
  int number;
};

constexpr int kFormatError = 30;
constexpr int kDiskFull = 61;
constexpr int kAccessError = 75;
constexpr int kPathNotFound = 76;
constexpr int kReadPastEnd = 62;  // a data or import file ends early
constexpr int kDeviceError = 57;
constexpr int kOtherFileError = 53;
constexpr int kTooLarge = 63;  // larger than any file of its kind can be

int ErrorNumberFor(int errnoValue);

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

// What a read takes: only a regular file, or also a stream (a pipe, a FIFO, a device) read
// up to its end.
enum class ReadFrom { kRegularFile, kFileOrStream };

// The whole file, of at most maxBytes (more is kTooLarge, and no more is read); throws IoError.
// Opening never waits for a writer: a FIFO that nobody writes to is an empty stream, and
// refused like anything else that is not a regular file unless streams are taken.
std::string ReadWholeFile(const std::string& name, std::size_t maxBytes = SIZE_MAX,
                          ReadFrom from = ReadFrom::kRegularFile);

// Creates or truncates the file and writes the bytes; a failure leaves what was written so
// far and throws IoError. Opening never waits for a reader: a FIFO that nobody reads fails.
void WriteWholeFile(const std::string& name, const std::string& bytes);

// Replaces the file as one step: a new file beside it (beside a symbolic link's target), flushed
// and renamed over the old one with the old one's permissions, then the folder flushed so that
// the new name survives a power cut. On failure the old file is intact and IoError is thrown.
// A name that leads to something other than a regular file (a folder, a device, a pipe) or to
// a file that may not be written is refused with kAccessError and left as it is. Temp files
// that killed processes left beside the same file are removed after the rename.
void ReplaceFile(const std::string& name, const std::string& bytes);

// An output written in pieces. For a regular file (or a new one) the pieces go to a new file
// beside it that takes its place only at FinishOutput, as ReplaceFile does; a device or pipe
// (IsStreamFile) is written as it is, opened without waiting for a reader.
struct OutputFile {
  int fd = -1;
  std::string path;      // where the output ends up
  std::string tempPath;  // the new file beside it; empty for a stream
};

// Throws IoError; a name that leads to a folder, or to a file that may not be written, is
// refused with kAccessError.
OutputFile BeginOutput(const std::string& name);
// The same for the path that ResolveName gave for a name.
OutputFile BeginOutputAt(const std::string& path);
void WriteOutput(OutputFile& file, const char* data, std::size_t size);  // throws IoError
// Flushes and closes; a new file then takes the old one's place. Throws IoError, after which
// the old file is intact and the new one gone.
void FinishOutput(OutputFile& file);
// Closes and removes what was written beside the old file; never throws.
void AbandonOutput(OutputFile& file);

// Finishes several outputs as FinishOutput does each, but flushes their new files with one
// flush of each file system and each folder once, so that a run that writes many files waits
// for the disk a few times instead of twice per file. Gives, for each output, the failure that
// left its old file intact and the new one gone, or nothing when it took its place.
std::vector<std::optional<IoError>> FinishOutputs(std::vector<OutputFile>& files);

// Makes a new file that holds the bytes, complete or not at all: false, and nothing changed,
// when something of that name exists already; throws IoError.
bool CreateNewFile(const std::string& name, const std::string& bytes);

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
