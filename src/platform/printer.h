// SPDX-License-Identifier: MIT
#pragma once
// The printer: print jobs go to the destination chosen with --printer, a folder of numbered job
// files, the CUPS spooler, or a device or file that receives every line. Every failure throws
// IoError (files.h) with its number: 24 device time-out, 57 device error or refused job, 61 no
// space, 75 access refused, 76 path not found.

#include <string>
#include <vector>

#include "platform/graphics.h"

namespace platform {

// A job file's extension tells its kind: .TXT, .PS, .PNG.
enum class JobKind { kText, kPostScript, kPicture };

constexpr int kDeviceTimeout = 24;  // the device took nothing for kDeviceTimeLimitMs
constexpr int kOutOfPaper = 27;
constexpr int kDeviceTimeLimitMs = 10000;
constexpr int kSpoolerAnswerLimitMs = 60000;  // for lp's answer once it has read a whole job

// Where jobs go: "lp" or "lp:QUEUE" (the spooler), an existing folder, or any other path (a
// device, or a file that every job is added to). Taken at the next job's first output.
void SetPrinterDestination(const std::string& destination);

// Why the destination cannot be used, or "" when it can be tried: a name ending in "/" must be
// an existing folder. The program checks this at its start.
std::string PrinterDestinationProblem(const std::string& destination);

// True for "lp" and "lp:QUEUE", the CUPS spooler.
bool IsSpoolerDestination(const std::string& destination);

// The data file the program has open ("" for none): a file destination that is this file
// refuses every job (kAccessError), so that no job is ever added to the data file.
void SetOpenDataFile(const std::string& name);

// The lines to show on standard error when the program ends: why printing failed, each
// different reason once, naming the destination; and which file received the jobs when the
// destination is a file rather than a folder.
std::vector<std::string> PrinterNotes();

// Starts a job. Nothing reaches the destination before the job's first output, so a job that
// prints nothing leaves no file and hands nothing over.
void BeginJob(JobKind kind);

// One line of a text or PostScript job: code page 437 bytes without a line end (CR LF is
// added). A failure leaves nothing of the line behind where it can be taken back (a file is
// cut back to the line's start; of a line that a device took in part, the same line written
// again sends only the rest), so writing the failed line again neither loses nor doubles.
void WriteLine(const std::string& line);

// The end of one printed page of a text job, which its lines fill to the page's length: the
// spooler gets a form feed in place of the page's trailing empty lines; a file or device
// gets nothing more.
void EndPage();

// The one piece of a picture job: the bitmap as a PNG image for a folder or the spooler, as
// Epson bit-image graphics for a device or file path.
void WritePicture(const Bitmap& bitmap);

// Ends the job: closes its file or device, or hands it to the spooler. A failed hand-over
// keeps the job, so that ending it again hands it over again.
void EndJob();

// Drops a job that a command left unfinished: what a file or device received stays, the
// spooler gets nothing. Nothing to do when no job is open.
void AbandonJob();

}  // namespace platform
