// SPDX-License-Identifier: MIT
#include "platform/errors.h"

#include <cerrno>

namespace platform {

int ErrorNumberFor(int errnoValue) {
  switch (errnoValue) {
    case ENOSPC:
    case EDQUOT:
      return kDiskFull;
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
      return kPathNotFound;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
    case ETXTBSY:
      return kAccessError;
    case EIO:
    case ENXIO:  // a FIFO that nobody reads, a device that is not there
      return kDeviceError;
    default:
      return kOtherFileError;
  }
}

}  // namespace platform
