// SPDX-License-Identifier: MIT
#pragma once
// Files written so that they are complete or not there: replacements put in place by a rename,
// outputs written in pieces, new files made whole, and the temp files that killed processes
// left beside them removed.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/files.h"

namespace platform {

// Replaces the file as one step: a new file beside it (beside a symbolic link's target), flushed
// and renamed over the old one with the old one's permissions, then the folder flushed so that
// the new name survives a power cut. On failure the old file is intact and IoError is thrown.
// A name that leads to something other than a regular file (a folder, a device, a pipe) or to
// a file that may not be written is refused with kAccessError and left as it is. Temp files
// that killed processes left beside the same file are removed after the rename.
void ReplaceFile(const std::string& name, const std::string& bytes);

// ReplaceFile while the file is the one `stamp` describes (or none is there, or the stamp is
// unknown): false, and nothing changed, when another process has changed or replaced it since
// it was read or last written. After a replacement `stamp` describes the new file.
bool ReplaceUnchangedFile(const std::string& name, const std::string& bytes,
                          std::optional<FileStamp>& stamp);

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

// Makes a new file that holds the bytes, complete or not at all, never replacing anything: under
// the first of `names` that nothing has taken (in any letter case), else under the first name
// with the process id (WithProcessId). The bytes are written and flushed once, to a temp file
// beside the file `beside` and named after it, which then takes each name in turn; so the
// next replacement of that file removes the temp file of a write that a kill cut short. The
// names lie in the folder of `beside`. Gives the path it made, or nothing when every name is
// taken; throws IoError.
// The name with "-" and the id of this process after it: a name no other process of the program
// makes.
std::string WithProcessId(const std::string& name);

std::optional<std::string> CreateFirstFreeFile(const std::string& beside,
                                               const std::vector<std::string>& names,
                                               const std::string& bytes);

}  // namespace platform
