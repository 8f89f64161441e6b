#pragma once
// The system calls through which every file byte is written and flushed; each platform defines
// them (the headless one can make writes fail on demand, as a full disk would, and records
// what was flushed).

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

}  // namespace platform
