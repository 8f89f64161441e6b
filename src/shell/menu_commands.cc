#include "shell/menu_commands.h"

#include "datafile/create_dialog.h"
#include "datafile/file_update.h"
#include "datafile/open_dialog.h"
#include "datafile/sample_editor.h"
#include "formula/select_method.h"
#include "model/sample_file.h"
#include "platform/keys.h"
#include "reports/export_ascii.h"
#include "reports/import_ascii.h"
#include "reports/table_commands.h"
#include "screen/printer_trap.h"
#include "screen/screen.h"
#include "screen/shell_state.h"
#include "shell/menu.h"

bool EntryNeedsFile(int entry) { return entry >= 3 && entry <= 9; }

bool EntryPrints(int entry) { return entry >= 4 && entry <= 7; }

void RunMenuCommand(int entry) {
  if (EntryNeedsFile(entry) && !sampleFile.fileOpen) {
    Beep();
    OpenDataFileDialog();
    if (shell.exitKey == kEsc) return;
    RefreshStatusLine();
  }
  if (EntryPrints(entry)) ArmPrinterErrorTrap();
  switch (entry) {
    case 1:
      OpenDataFileDialog();
      break;
    case 2:
      CreateDataFileDialog();
      break;
    case 3:
      RunSampleEditor();
      // Also after an earlier update failed: the samples in memory are not yet on disk.
      if (shell.modified || sampleFile.unsavedChanges) UpdateDataFile();
      break;
    case 6:
      TableOneSample();
      break;
    case 7:
      TableAllSamples();
      break;
    case 8:
      ImportAscii();
      // Also after Esc when an earlier update failed: the samples in memory are not on disk.
      if (shell.exitKey != kEsc || sampleFile.unsavedChanges) UpdateDataFile();
      break;
    case 9:
      SelectMethod();
      if (shell.exitKey != kEsc) ExportAscii();
      break;
    default:
      break;
  }
}
