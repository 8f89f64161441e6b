// SPDX-License-Identifier: MIT
#pragma once
// The failures of file and printer operations, by the error numbers the user is shown.

#include <stdexcept>
#include <string>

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

}  // namespace platform
