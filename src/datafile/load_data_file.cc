// SPDX-License-Identifier: MIT
#include "datafile/load_data_file.h"

#include "datafile/sample_reader.h"
#include "model/oxide_tables.h"
#include "model/sample_file.h"
#include "platform/files.h"
#include "platform/printer.h"

void LoadDataFile(const std::string& name, const std::string& bytes) {
  sampleFile.unsavedChanges = false;
  sampleFile.newSampleInEditor = false;
  sampleFile.diskStamp.reset();
  sampleFile.fileOpen = false;
  SampleFileContents contents = ReadSampleFile(bytes, sampleFile);
  sampleFile.sampleCount = contents.sampleCount;
  sampleFile.structure = contents.structure;
  sampleFile.fileName = name;
  sampleFile.fileOpen = true;
  platform::SetOpenDataFile(name);
  LoadStructureTables(sampleFile.structure);
}

bool IsOpenDataFile(const std::string& name) {
  return name == sampleFile.fileName || platform::SameFile(name, sampleFile.fileName);
}
