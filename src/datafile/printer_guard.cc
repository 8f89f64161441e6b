// SPDX-License-Identifier: MIT
#include "datafile/printer_guard.h"

#include <memory>

#include "datafile/sample_reader.h"
#include "model/sample_file.h"
#include "platform/files.h"
#include "platform/printer.h"

std::string PrinterDestinationRefusal(const std::string& destination) {
  std::string problem = platform::PrinterDestinationProblem(destination);
  if (!problem.empty() || platform::IsSpoolerDestination(destination)) return problem;
  try {
    // A folder, a device or a missing file throws here; only a regular file is read.
    const std::string bytes = platform::ReadWholeFile(destination, kMaxDataFileBytes);
    auto scratch = std::make_unique<SampleFile>();
    ReadSampleFile(bytes, *scratch);
  } catch (const platform::IoError&) {
    return "";
  }
  return "--printer=" + destination + ": a data file, which print jobs would damage";
}
