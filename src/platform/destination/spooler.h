// SPDX-License-Identifier: MIT
#pragma once
// Hands a finished job to the CUPS spooler with lp, run directly (no shell).

#include <string>

#include "platform/printer.h"

namespace platform::destination {

// The queue of "lp:QUEUE" (empty for "lp": the default queue); false for any other name.
bool SpoolerQueue(const std::string& destination, std::string& queue);

// Runs lp for the queue with the job's bytes on its standard input, the document format of
// the kind, and waits for it: within timeLimitMs, or, once lp has read the whole job, within
// answerLimitMs of that, so that a slow lp's late success is a success. Throws IoError:
// kDeviceError when lp cannot run or refuses the job (the reason is the first line lp wrote
// on its standard error), kDeviceTimeout when it has not finished in time.
void HandOverToSpooler(const std::string& queue, JobKind kind, const std::string& bytes,
                       int timeLimitMs, int answerLimitMs);

}  // namespace platform::destination
