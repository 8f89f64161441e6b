#include "datafile/recovery_file.h"

#include "datafile/sample_writer.h"
#include "model/sample_file.h"
#include "platform/files.h"
#include "platform/outputs.h"

namespace {

constexpr int kMaxRecoveryNumber = 999;

}  // namespace

std::string SaveRecoveryFile() {
  if (!sampleFile.unsavedChanges) return "";
  const std::string bytes = SampleFileText(sampleFile);
  std::string name;
  for (int number = 0; number <= kMaxRecoveryNumber; ++number) {
    name = sampleFile.fileName + ".SAVED" + (number == 0 ? "" : std::to_string(number));
    if (platform::CreateNewFile(name, bytes)) return platform::ResolveName(name);
  }
  throw platform::IoError(platform::kAccessError, platform::ResolveName(name));
}
