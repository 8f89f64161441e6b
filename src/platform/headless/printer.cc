// SPDX-License-Identifier: MIT
#include "platform/printer.h"

#include "platform/destination/print_destination.h"
#include "platform/errors.h"
#include "platform/headless/headless.h"

namespace platform {
namespace {

struct HeadlessPrinter {
  bool real = false;  // jobs go to `destination` instead of the record
  destination::PrintDestination destination;
  std::vector<PrintedJob> jobs;
  bool jobRecorded = false;  // the open job is jobs.back()
  JobKind kind = JobKind::kText;
  int linesWritten = 0;
  int failingLine = 0;
  int failingNumber = kDeviceTimeout;
  int failuresLeft = 0;
};

HeadlessPrinter printer;

PrintedJob& RecordedJob() {
  if (!printer.jobRecorded) {
    printer.jobs.push_back(PrintedJob{printer.kind, "", 0, false});
    printer.jobRecorded = true;
  }
  return printer.jobs.back();
}

}  // namespace

const std::vector<PrintedJob>& PrintedJobs() { return printer.jobs; }

void FailPrinterLine(int line, int number, int times) {
  printer.failingLine = line;
  printer.failingNumber = number;
  printer.failuresLeft = times;
}

void SetPrinterTimeLimit(int milliseconds) { printer.destination.timeLimitMs = milliseconds; }

void ResetHeadlessPrinter() {
  destination::AbandonJob(printer.destination);
  printer = HeadlessPrinter{};
}

void SetPrinterDestination(const std::string& name) {
  printer.real = true;
  destination::AbandonJob(printer.destination);
  printer.destination.name = name;
  printer.destination.form = destination::Form::kUnsettled;
}

void SetOpenDataFile(const std::string& name) { printer.destination.dataFile = name; }

std::vector<std::string> PrinterNotes() {
  return printer.real ? destination::Notes(printer.destination) : std::vector<std::string>{};
}

void BeginJob(JobKind kind) {
  if (printer.real) return destination::BeginJob(printer.destination, kind);
  printer.jobRecorded = false;
  printer.kind = kind;
}

void WriteLine(const std::string& line) {
  if (printer.linesWritten + 1 == printer.failingLine && printer.failuresLeft > 0) {
    --printer.failuresLeft;
    throw IoError(printer.failingNumber, "printer off line");
  }
  if (printer.real) {
    destination::WriteLine(printer.destination, line);
  } else {
    RecordedJob().bytes += line + "\r\n";
  }
  ++printer.linesWritten;
}

void EndPage() {
  if (printer.real) return destination::EndPage(printer.destination);
  if (printer.jobRecorded) ++printer.jobs.back().pageEnds;
}

void WritePicture(const Bitmap& bitmap) {
  if (printer.real) return destination::WritePicture(printer.destination, bitmap);
  RecordedJob().bytes += EncodePng(bitmap);  // as a folder receives it
}

void EndJob() {
  if (printer.real) return destination::EndJob(printer.destination);
  if (printer.jobRecorded) printer.jobs.back().ended = true;
  printer.jobRecorded = false;
}

void AbandonJob() {
  if (printer.real) return destination::AbandonJob(printer.destination);
  printer.jobRecorded = false;
}

}  // namespace platform
