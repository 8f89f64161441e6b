// SPDX-License-Identifier: MIT
#pragma once
// The printer destination checked at the program's start.

#include <string>

// Why the --printer destination must not be used, or "" when it may: a name ending in "/"
// that is no folder, or a file that reads as a data file (every job would be added to it).
std::string PrinterDestinationRefusal(const std::string& destination);
