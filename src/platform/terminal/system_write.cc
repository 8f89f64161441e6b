#include "platform/system_write.h"

#include <unistd.h>

namespace platform {

ssize_t SystemWrite(int fd, const void* data, std::size_t size) { return write(fd, data, size); }

int SystemSync(int fd) { return fsync(fd); }

int SystemSyncFileSystem(int fd) { return syncfs(fd); }

}  // namespace platform
