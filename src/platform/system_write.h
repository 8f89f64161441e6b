// SPDX-License-Identifier: MIT
#pragma once
// The system calls through which every file byte is written, flushed, closed and put in its
// place; each platform defines them (the headless one can make any of them fail on demand, as
// a full disk or a failing device would, and records what was flushed).

#include <sys/types.h>
#include <cstddef>

namespace platform {

// As write(2): the number of bytes written, or -1 with errno set.
ssize_t SystemWrite(int fd, const void* data, std::size_t size);

// As fsync(2), for a file or a folder: 0, or -1 with errno set.
int SystemSync(int fd);

// As syncfs(2): everything written to the file system that fd is on reaches the disk; 0, or -1
// with errno set.
int SystemSyncFileSystem(int fd);

// As close(2) of a file written to: 0, or -1 with errno set (the descriptor is closed either
// way, as on Linux).
int SystemClose(int fd);

// As rename(2) and link(2): 0, or -1 with errno set.
int SystemRename(const char* from, const char* to);
int SystemLink(const char* from, const char* to);

}  // namespace platform
