#include "screen/printer_trap.h"

#include "platform/errors.h"
#include "platform/printer.h"
#include "platform/text_screen.h"
#include "screen/console.h"
#include "screen/dialog.h"
#include "screen/shell_state.h"

namespace {

bool trapArmed = false;

// Shows the box and waits for the user's answer: true to retry.
bool AskRetry() {
  platform::SetScreenMode(0);  // a diagram on show is lost
  Beep();
  DrawBoxAround(" PRINTER ERROR : R..RETRY A..ABORT  ");
  if (!WaitForRetryAnswer()) return false;
  if (shell.menuSelection == 6 || shell.menuSelection == 7) ShowPleaseWaitBox();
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

void ArmPrinterErrorTrap() { trapArmed = true; }

void DisarmPrinterErrorTrap() {
  trapArmed = false;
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
