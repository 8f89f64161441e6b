#include "datafile/file_update.h"

#include <string>

#include "datafile/sample_writer.h"
#include "model/sample_file.h"
#include "platform/outputs.h"
#include "screen/console.h"
#include "screen/dialog.h"

void UpdateDataFile() {
  DrawBoxAround("  PLEASE WAIT...UPDATING FILE   ");
  for (;;) {
    try {
      platform::ReplaceFile(sampleFile.fileName, SampleFileText(sampleFile));
      sampleFile.unsavedChanges = false;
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
