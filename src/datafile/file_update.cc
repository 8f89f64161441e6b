#include "datafile/file_update.h"

#include <string>

#include "datafile/sample_writer.h"
#include "model/sample_file.h"
#include "platform/files.h"
#include "screen/dialog.h"
#include "screen/screen.h"

namespace {

// The middle row of the message box: 32 characters between its side lines.
std::string MiddleLine(const char* text) {
  return kDoubleVertical + std::string(text) + kDoubleVertical;
}

}  // namespace

void UpdateDataFile() {
  DrawMessageBox(MiddleLine("  PLEASE WAIT...UPDATING FILE   "));
  for (;;) {
    try {
      platform::ReplaceFile(sampleFile.fileName, SampleFileText(sampleFile));
      sampleFile.unsavedChanges = false;
      return;
    } catch (const platform::IoError& e) {
      sampleFile.unsavedChanges = true;
      WriteAt(14, 46, CountText(e.number));
      if (e.number == platform::kDiskFull) {
        DrawMessageBox(MiddleLine(" DISK FULL : R..RETRY A..ABORT  "));
        if (WaitForRetryAnswer()) continue;
        return;
      }
      // The number stays on the screen until the user has seen it.
      SetAttribute(kInverseAttribute);
      WriteAt(13, 24, MiddleLine(" UPDATE FAILED : PRESS ANY KEY  "));
      SetAttribute(kNormalAttribute);
      WaitForKey();
      return;
    }
  }
}
