// SPDX-License-Identifier: MIT
#include "datafile/recovery_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "model/sample_file.h"
#include "platform/headless/headless.h"
#include "platform/keys.h"
#include "testing/menu_test_support.h"

namespace {

namespace fs = std::filesystem;

const std::string kOneSample =
    "1\r\n\"KA-1\"\r\n\"48.21\"\r\n\"1.52\"\r\n\"7.10\"\r\n\"*\"\r\n\"13.90\"\r\n\"0.31\"\r\n"
    "\"13.80\"\r\n\"11.60\"\r\n\"1.41\"\r\n\"0.52\"\r\n\"0.02\"\r\n\"0.10\"\r\n\"98.49\"\r\n";

class RecoveryFileTest : public MenuFileTest {
 protected:
  // Opens DATA.DAT, then edits KA-1 in the editor: SiO2 becomes 50 and, with `finish`, Esc
  // ends the editor and the menu updates the file. Without it the keys run out in the editor,
  // as when the terminal goes away there.
  void EditSample(bool finish) {
    Script script;
    script.Keys({kEnter}).Type("DATA.DAT").Keys({kEnter, kDown, kDown, kEnter});
    script.Type("KA-1").Keys({kEnter}).Type("50").Keys({kEnter});
    if (finish) script.Keys({kEsc});
    RunMenu(script);
  }
  // Opens DATA.DAT and starts the new sample NEW-1 in the editor, typing the values given
  // (each ended with Enter); the keys run out in the next field.
  void TypeNewSample(std::initializer_list<const char*> values) {
    Script script;
    script.Keys({kEnter}).Type("DATA.DAT").Keys({kEnter, kDown, kDown, kEnter});
    script.Type("NEW-1").Keys({kEnter});
    for (const char* value : values) script.Type(value).Keys({kEnter});
    RunMenu(script);
  }
  static std::string WithSiO2Of50() {
    std::string bytes = kOneSample;
    bytes.replace(bytes.find("48.21"), 5, "50");
    bytes.replace(bytes.find("98.49"), 5, "100.28");
    return bytes;
  }
};

TEST_F(RecoveryFileTest, UnsavedSamplesGoBesideTheDataFileWhichStaysUnchanged) {
  WriteFile("DATA.DAT", kOneSample);
  WriteFile("data.dat.saved1", "a file of the user's");
  EditSample(false);
  ASSERT_TRUE(sampleFile.unsavedChanges);
  // Never replacing a file: the first free number, whatever the letter case of what is there.
  EXPECT_EQ(SaveRecoveryFile().path, "DATA.DAT.SAVED");
  EXPECT_EQ(SaveRecoveryFile().path, "DATA.DAT.SAVED2");
  EXPECT_EQ(ReadFile("DATA.DAT"), kOneSample);
  EXPECT_EQ(ReadFile("DATA.DAT.SAVED"), WithSiO2Of50());
  EXPECT_EQ(ReadFile("DATA.DAT.SAVED2"), WithSiO2Of50());
  EXPECT_EQ(ReadFile("data.dat.saved1"), "a file of the user's");
  EXPECT_EQ(std::distance(fs::directory_iterator("."), {}), 4);  // no temp file left
}

TEST_F(RecoveryFileTest, NothingIsWrittenWhenTheFileHoldsEverything) {
  WriteFile("DATA.DAT", kOneSample);
  RunMenu(Script().Keys({kEnter}).Type("DATA.DAT").Keys({kEnter}));
  EXPECT_EQ(SaveRecoveryFile().path, "");
  EditSample(true);
  EXPECT_EQ(ReadFile("DATA.DAT"), WithSiO2Of50());
  EXPECT_EQ(SaveRecoveryFile().path, "");
  EXPECT_EQ(std::distance(fs::directory_iterator("."), {}), 1);
}

TEST_F(RecoveryFileTest, AHalfTypedNewSampleIsKeptWithTheValuesTypedSoFar) {
  WriteFile("DATA.DAT", kOneSample);
  TypeNewSample({"45", "1.5"});
  const RecoveryFile saved = SaveRecoveryFile();
  EXPECT_EQ(saved.path, "DATA.DAT.SAVED");
  EXPECT_EQ(saved.newSampleName, "NEW-1");
  std::string newSample = "\"NEW-1\"\r\n\"45\"\r\n\"1.5\"\r\n";
  for (int v = 3; v <= 12; ++v) newSample += "\"*\"\r\n";
  EXPECT_EQ(ReadFile("DATA.DAT.SAVED"), kOneSample + newSample + "\"46.50\"\r\n");
  EXPECT_EQ(ReadFile("DATA.DAT"), kOneSample);
}

TEST_F(RecoveryFileTest, NothingIsWrittenWhenNothingTypedIsMissingFromTheFile) {
  WriteFile("DATA.DAT", kOneSample);
  TypeNewSample({});  // a new sample with nothing typed yet
  EXPECT_EQ(SaveRecoveryFile().path, "");
  // SiO2 changed and changed back: changes that leave the samples as the file holds them.
  StartAfresh();
  WriteFile("DATA.DAT", kOneSample);
  RunMenu(Script()
              .Keys({kEnter})
              .Type("DATA.DAT")
              .Keys({kEnter, kDown, kDown, kEnter})
              .Type("KA-1")
              .Keys({kEnter})
              .Type("50")
              .Keys({kEnter, kUp})
              .Type("48.21")
              .Keys({kEnter}));
  ASSERT_TRUE(sampleFile.unsavedChanges);
  EXPECT_EQ(SaveRecoveryFile().path, "");
  EXPECT_EQ(std::distance(fs::directory_iterator("."), {}), 1);
}

TEST_F(RecoveryFileTest, WithEveryNumberTakenTheNameWithTheProcessIdIsTriedOnce) {
  WriteFile("DATA.DAT", kOneSample);
  WriteFile("DATA.DAT.SAVED", "");
  for (int number = 1; number <= 999; ++number)
    WriteFile("data.dat.saved" + std::to_string(number), "");
  EditSample(false);
  const int writes = platform::SystemCallCount(platform::SystemCall::kWrite);
  const int flushes = platform::SystemCallCount(platform::SystemCall::kSync);
  const std::string withPid = "DATA.DAT.SAVED-" + std::to_string(getpid());
  RecoveryFile saved = SaveRecoveryFile();
  EXPECT_EQ(saved.path, withPid);
  EXPECT_EQ(saved.namesTaken, "");
  EXPECT_EQ(ReadFile(withPid), WithSiO2Of50());
  // The file is written and flushed once, not once per name tried.
  EXPECT_EQ(platform::SystemCallCount(platform::SystemCall::kWrite) - writes, 1);
  EXPECT_EQ(platform::SystemCallCount(platform::SystemCall::kSync) - flushes, 2);  // and its folder

  saved = SaveRecoveryFile();
  EXPECT_EQ(saved.path, "");
  EXPECT_EQ(saved.namesTaken, "DATA.DAT.SAVED to data.dat.saved999 and " + withPid);
  EXPECT_EQ(std::distance(fs::directory_iterator("."), {}), 1002);  // no temp file left
}

TEST_F(RecoveryFileTest, SamplesAFailedUpdateLeftUnsavedAreKept) {
  WriteFile("DATA.DAT", kOneSample);
  platform::FailWritesAfter(10, ENOSPC);
  EditSample(true);  // the update stops at the disk-full question
  platform::FailWritesAfter(-1);
  EXPECT_EQ(ReadFile("DATA.DAT"), kOneSample);
  EXPECT_EQ(SaveRecoveryFile().path, "DATA.DAT.SAVED");
  EXPECT_EQ(ReadFile("DATA.DAT.SAVED"), WithSiO2Of50());
}

}  // namespace
