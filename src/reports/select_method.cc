// SPDX-License-Identifier: MIT
#include "reports/select_method.h"

#include "model/sample_file.h"
#include "platform/keys.h"
#include "reports/chosen_method.h"
#include "screen/console.h"
#include "screen/dialog.h"
#include "screen/shell_state.h"

namespace {

void WriteMethodLines(int structure) {
  WriteAt(10, 38, structure == 2 ? "1..STD    2..15-NK   3..15-K" : "1..Fe2+   2..15-NK   3..15-K");
  WriteAt(11, 38, "4..13-CNK 5..AV(2-4)");
}

}  // namespace

void SelectMethod() {
  DrawBoxShadow(kStandardBox);
  DrawDialogBox(kStandardBox);
  WriteAt(9, 40, "SELECT METHOD");
  ShowPrompt(18, "  SELECT 1,2,3,4 OR 5 : ESC TO ABORT   ");
  for (;;) {
    WriteMethodLines(sampleFile.structure);
    int key = WaitForKey();
    if (key == kEsc) {
      shell.exitKey = kEsc;
      return;
    }
    // Only the digit keys have a numeric value; of those only 1 to 5 name a method.
    if (key >= '1' && key <= '5') {
      chosenMethod = static_cast<int16_t>(key - '0');
      return;
    }
    ShowBoxError(kStandardBox, 46, "TRY AGAIN");
  }
}
