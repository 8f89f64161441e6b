#pragma once
// The one system call through which every file byte is written; each platform defines it
// (the headless one can make it fail on demand, as a full disk would).

#include <sys/types.h>
#include <cstddef>

namespace platform {

// As write(2): the number of bytes written, or -1 with errno set.
ssize_t SystemWrite(int fd, const void* data, std::size_t size);

}  // namespace platform
