// SPDX-License-Identifier: MIT
#include "datafile/file_update.h"

#include <string>

#include "datafile/recovery_file.h"
#include "datafile/sample_writer.h"
#include "model/sample_file.h"
#include "platform/outputs.h"
#include "screen/console.h"
#include "screen/dialog.h"

namespace {

// Another program changed the data file since it was read or written: what is in memory goes
// to a recovery file beside it instead, and the box says so until a key is pressed. Throws
// platform::IoError when that cannot be written.
void KeepBesideChangedFile() {
  sampleFile.unsavedChanges = true;
  const RecoveryFile saved = SaveRecoveryFile();
  if (!saved.namesTaken.empty()) throw platform::IoError(platform::kAccessError, saved.namesTaken);
  if (saved.path.empty()) {
    // The file holds exactly what is in memory.
    sampleFile.unsavedChanges = false;
    sampleFile.diskStamp = platform::StampOf(sampleFile.fileName);
    return;
  }
  SetAttribute(kInverseAttribute);
  WriteAt(13, 24, BoxMiddleLine(" FILE CHANGED : SEE .SAVED FILE "));
  SetAttribute(kNormalAttribute);
  WaitForKey();
}

}  // namespace

void UpdateDataFile() {
  DrawBoxAround("  PLEASE WAIT...UPDATING FILE   ");
  for (;;) {
    try {
      if (platform::ReplaceUnchangedFile(sampleFile.fileName, SampleFileText(sampleFile),
                                         sampleFile.diskStamp)) {
        sampleFile.unsavedChanges = false;
      } else {
        KeepBesideChangedFile();
      }
      return;
    } catch (const platform::IoError& e) {
      sampleFile.unsavedChanges = true;
      WriteAt(14, 46, CountText(e.number));
      if (e.number == platform::kDiskFull) {
        DrawBoxAround(" DISK FULL : R..RETRY A..ABORT  ");
        if (WaitForRetryAnswer()) continue;
        return;
      }
      // The number stays on the screen until the user has seen it.
      SetAttribute(kInverseAttribute);
      WriteAt(13, 24, BoxMiddleLine(" UPDATE FAILED : PRESS ANY KEY  "));
      SetAttribute(kNormalAttribute);
      WaitForKey();
      return;
    }
  }
}
