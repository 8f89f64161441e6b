// SPDX-License-Identifier: MIT
#pragma once
// The real print destinations that both platforms can drive: a folder of numbered job files,
// the CUPS spooler (lp, without a shell), or a device or file written line by line.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/printer.h"

namespace platform::destination {

// What the destination's name means, settled at the first output of the first job: a
// folder that disappears later is then a missing folder, never a new file of that name.
enum class Form { kUnsettled, kFolder, kSpooler, kPath };

// Where a job's bytes go, decided at its first output.
enum class Target { kNone, kFile, kStream, kSpooler };

// One destination and the job in progress on it.
struct PrintDestination {
  std::string name = ".";  // as --printer gives it
  Form form = Form::kUnsettled;
  int timeLimitMs = kDeviceTimeLimitMs;  // a device that takes nothing for this long fails
  int answerLimitMs = kSpoolerAnswerLimitMs;
  bool jobOpen = false;
  JobKind kind = JobKind::kText;
  Target target = Target::kNone;
  int fd = -1;                 // kFile, kStream
  std::string path;            // kFile, kStream: the file written
  bool emptyJobFile = false;   // a folder's job file that has not yet received a byte
  std::string spool;           // kSpooler: the job's bytes until its hand-over
  int heldEmptyLines = 0;      // kSpooler text: empty lines not yet known to be inside a page
  std::string failedLine;      // kStream: the line that failed part-way ...
  std::size_t failedSent = 0;  // ... and how many of its bytes the device took
  std::string dataFile;        // the open data file, which never receives a job
  bool jobsIntoFile = false;   // kPath: a regular file has received print jobs
  std::vector<std::string> failures;  // why printing failed: each reason once, in order
};

void BeginJob(PrintDestination& d, JobKind kind);
void WriteLine(PrintDestination& d, const std::string& line);
void EndPage(PrintDestination& d);
void WritePicture(PrintDestination& d, const Bitmap& bitmap);
void EndJob(PrintDestination& d);
void AbandonJob(PrintDestination& d);

// The lines to show on standard error when the program ends (printer.h, PrinterNotes).
std::vector<std::string> Notes(const PrintDestination& d);

// "PRN00001.TXT": the job file name of number n and the kind.
std::string JobFileName(int number, JobKind kind);

}  // namespace platform::destination
