// SPDX-License-Identifier: MIT
#pragma once
// The dialog that picks the FormulaMethod of the single-method commands.

// Shows the methods of the open file's structure and waits for 1..5 (stored in chosenMethod)
// or Esc (shell.exitKey 27). Any other key beeps, says "TRY AGAIN" and leaves chosenMethod as
// it was. The attribute is 0x0F afterwards.
void SelectMethod();
