// SPDX-License-Identifier: MIT
#include "screen/printer_trap.h"

#include "platform/errors.h"
#include "platform/printer.h"
#include "platform/text_screen.h"
#include "screen/console.h"
#include "screen/dialog.h"

namespace {

bool trapArmed = false;
RetryScreen retryScreenOfTrap = nullptr;

// Shows the box and waits for the user's answer: true to retry.
bool AskRetry() {
  platform::SetScreenMode(0);  // a diagram on show is lost
  Beep();
  DrawBoxAround(" PRINTER ERROR : R..RETRY A..ABORT  ");
  if (!WaitForRetryAnswer()) return false;
  if (retryScreenOfTrap) retryScreenOfTrap();
  return true;
}

template <typename Step>
void UnderTrap(Step step) {
  for (;;) {
    try {
      step();
      return;
    } catch (const platform::IoError&) {
      if (!trapArmed) throw;
    }
    if (!AskRetry()) throw CommandAbandoned{};
  }
}

}  // namespace

void ArmPrinterErrorTrap(RetryScreen retryScreen) {
  trapArmed = true;
  retryScreenOfTrap = retryScreen;
}

void DisarmPrinterErrorTrap() {
  trapArmed = false;
  retryScreenOfTrap = nullptr;
  platform::AbandonJob();
}

bool PrinterErrorTrapArmed() { return trapArmed; }

void PrintLine(const std::string& line) {
  UnderTrap([&] { platform::WriteLine(line); });
}

void PrintPicture(const platform::Bitmap& bitmap) {
  UnderTrap([&] { platform::WritePicture(bitmap); });
}

void PrintPageEnd() {
  UnderTrap([] { platform::EndPage(); });
}

void FinishPrintJob() {
  UnderTrap([] { platform::EndJob(); });
}

void ShowPleaseWaitBox() {
  DrawBoxAround("      PRINTING : PLEASE WAIT        ");
  platform::Present();  // at once: a slow printer may keep the program from the next key wait
}
