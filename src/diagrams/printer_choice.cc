// SPDX-License-Identifier: MIT
#include "diagrams/printer_choice.h"

#include <string>

#include "platform/graphics.h"
#include "platform/keys.h"
#include "platform/printer.h"
#include "platform/text_screen.h"
#include "screen/console.h"
#include "screen/printer_trap.h"
#include "screen/shell_state.h"

namespace {

constexpr int kPromptRow = 23;
constexpr int kPromptColumn = 17;
constexpr int kMessageColumn = 16;
const std::string kChoicePrompt = "E...EPSON PRINTER L...POSTSCRIPT LASER PRINTER";
const std::string kDumpPrompt = "     PRESS RETURN AND SHIFT-PRTSC             ";
const std::string kBlankLine(46, ' ');
const std::string kPrintingMessage = "             PRINTING IN PROGRESS                      ";
const std::string kContinuePrompt = "           PRESS ANY KEY TO CONTINUE                   ";

// Waits for a key; Esc is the answer to the command.
void WaitNoting() {
  if (WaitForKey() == kEsc) shell.exitKey = kEsc;
}

// The moment the user would press Shift+PrtSc: the screen, prompt blanked, as one picture
// job. The picture is taken first, so that a retry after a printer error (which leaves
// graphics mode) prints the same picture.
void PrintScreenDump() {
  const platform::Bitmap picture = platform::GraphicsScreen();
  platform::BeginJob(platform::JobKind::kPicture);
  PrintPicture(picture);
  FinishPrintJob();
}

}  // namespace

void PrinterChoice(PlotScope scope) {
  WriteAt(kPromptRow, kPromptColumn, kChoicePrompt);
  int key = WaitForKey();
  if (key == 'E' || key == 'e') {
    WriteAt(kPromptRow, kPromptColumn, kDumpPrompt);
    if (WaitForKey() == kEsc) {
      shell.exitKey = kEsc;
      return;
    }
    WriteAt(kPromptRow, kPromptColumn, kBlankLine);
    platform::Present();
    PrintScreenDump();
    WaitNoting();
  } else if (key == 'L' || key == 'l') {
    WriteAt(kPromptRow, kMessageColumn, kPrintingMessage);
    platform::Present();
    WritePostScriptPlot(scope);
    WriteAt(kPromptRow, kMessageColumn, kContinuePrompt);
    WaitNoting();
  } else if (key == kEsc) {
    shell.exitKey = kEsc;
  }
}
