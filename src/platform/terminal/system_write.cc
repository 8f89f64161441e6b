// SPDX-License-Identifier: MIT
#include "platform/system_write.h"

#include <unistd.h>

#include <cstdio>

namespace platform {

ssize_t SystemWrite(int fd, const void* data, std::size_t size) { return write(fd, data, size); }

int SystemSync(int fd) { return fsync(fd); }

int SystemSyncFileSystem(int fd) { return syncfs(fd); }

int SystemClose(int fd) { return close(fd); }

int SystemRename(const char* from, const char* to) { return rename(from, to); }

int SystemLink(const char* from, const char* to) { return link(from, to); }

}  // namespace platform
