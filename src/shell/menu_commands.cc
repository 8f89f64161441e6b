// SPDX-License-Identifier: MIT
#include "shell/menu_commands.h"

#include "datafile/create_dialog.h"
#include "datafile/file_update.h"
#include "datafile/open_dialog.h"
#include "datafile/sample_editor.h"
#include "diagrams/classify_commands.h"
#include "input/import_ascii.h"
#include "model/sample_file.h"
#include "platform/keys.h"
#include "reports/export_ascii.h"
#include "reports/select_method.h"
#include "reports/table_commands.h"
#include "screen/console.h"
#include "screen/printer_trap.h"
#include "screen/shell_state.h"
#include "shell/menu.h"

namespace {

void OpenDataFile() { OpenDataFileDialog(OpenPrompt::kEnterName); }

void EditSamples() {
  RunSampleEditor();
  // Also after an earlier update failed: the samples in memory are not yet on disk.
  if (shell.modified || sampleFile.unsavedChanges) UpdateDataFile();
}

void ImportSamples() {
  ImportAscii();
  // Also after Esc when an earlier update failed: the samples in memory are not on disk.
  if (shell.exitKey != kEsc || sampleFile.unsavedChanges) UpdateDataFile();
}

void ExportSamples() {
  SelectMethod();
  if (shell.exitKey != kEsc) ExportAscii();
}

void Run(const MenuCommand& command) {
  if (command.needsFile && !sampleFile.fileOpen) {
    Beep();
    OpenDataFileDialog(OpenPrompt::kOpenFirst);
    if (shell.exitKey == kEsc) return;
    RefreshStatusLine();
  }
  if (command.printerTrap) ArmPrinterErrorTrap(command.retryScreen);
  if (command.run) command.run();
}

}  // namespace

const std::array<MenuCommand, 9> kMenuCommands = {{
    {1, OpenDataFile, false, false},
    {2, CreateDataFileDialog, false, false},
    {3, EditSamples, true, false},
    {4, ClassifyOneSample, true, true},
    {5, ClassifyAllSamples, true, true},
    {6, TableOneSample, true, true, ShowPleaseWaitBox},
    {7, TableAllSamples, true, true, ShowPleaseWaitBox},
    {8, ImportSamples, true, false},
    {9, ExportSamples, true, false},
}};

void RunMenuCommand(int entry) {
  for (const MenuCommand& command : kMenuCommands) {
    if (command.entry == entry) Run(command);
  }
}
