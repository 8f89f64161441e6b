// SPDX-License-Identifier: MIT
#pragma once
// The steps on paths and file descriptors that files.cc and outputs.cc share; not for use
// outside the platform's file code.

#include <sys/stat.h>

#include <string>
#include <string_view>

#include "platform/files.h"

namespace platform {

std::string LastPart(const std::string& path);
std::string FolderOf(const std::string& path);  // "." for a bare name, "/" for the root

// Throws IoError for the path with the error number of errno.
[[noreturn]] void Fail(const std::string& path);

// Writes every byte, retrying after a signal; throws IoError.
void WriteAll(int fd, std::string_view bytes, const std::string& path);

// Closes fd, keeping the errno of an earlier failure.
void CloseQuietly(int fd);

// Opens without waiting for the other end of a FIFO, then makes the descriptor block as usual.
int OpenNow(const std::string& path, int flags);

// The stamp of what fstat or stat gave.
FileStamp StampFrom(const struct stat& st);

// IsStreamFile of the path that ResolveName gave.
bool IsStreamAt(const std::string& path);

}  // namespace platform
