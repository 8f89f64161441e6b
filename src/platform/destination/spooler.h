#pragma once
// Hands a finished job to the CUPS spooler with lp, run directly (no shell).

#include <string>

#include "platform/printer.h"

namespace platform::destination {

// The queue of "lp:QUEUE" (empty for "lp": the default queue); false for any other name.
bool SpoolerQueue(const std::string& destination, std::string& queue);

// Runs lp for the queue with the job's bytes on its standard input, the document format of
// the kind, and waits for it. Throws IoError: kDeviceError when lp cannot run or refuses the
// job, kDeviceTimeout when it has not finished within timeLimitMs.
void HandOverToSpooler(const std::string& queue, JobKind kind, const std::string& bytes,
                       int timeLimitMs);

}  // namespace platform::destination
