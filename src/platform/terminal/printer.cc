// SPDX-License-Identifier: MIT
// The program's printer: the destination of --printer.

#include "platform/printer.h"

#include "platform/destination/print_destination.h"

namespace platform {
namespace {

destination::PrintDestination printer;

}  // namespace

void SetPrinterDestination(const std::string& name) {
  destination::AbandonJob(printer);
  printer.name = name;
  printer.form = destination::Form::kUnsettled;
}

void SetOpenDataFile(const std::string& name) { printer.dataFile = name; }
std::vector<std::string> PrinterNotes() { return destination::Notes(printer); }

void BeginJob(JobKind kind) { destination::BeginJob(printer, kind); }
void WriteLine(const std::string& line) { destination::WriteLine(printer, line); }
void EndPage() { destination::EndPage(printer); }
void WritePicture(const Bitmap& bitmap) { destination::WritePicture(printer, bitmap); }
void EndJob() { destination::EndJob(printer); }
void AbandonJob() { destination::AbandonJob(printer); }

}  // namespace platform
