// SPDX-License-Identifier: MIT
#include "screen/file_name_field.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/keys.h"
#include "screen/console.h"
#include "screen/shell_state.h"
#include "shell/program_state.h"

namespace {

class FileNameFieldTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetProgramState();
    platform::ResetHeadless();
  }
};

bool IsTaken(const std::string& name) { return name == "TAKEN.DAT"; }

TEST_F(FileNameFieldTest, UpperCasesAnEnteredNameAndRefusesProgramFiles) {
  struct Case {
    const char* what;
    std::string start;
    std::string typed;
    int exitKey;
    bool (*alsoRefused)(const std::string&);
    NameEntry entry;
    std::string name;
  };
  const Case cases[] = {
      {"typed name", "OLD.DAT", "b:\\new.dat", kEnter, nullptr, NameEntry::kEntered, "B:\\NEW.DAT"},
      {"pre-filled name kept", "old.dat", "", kEnter, nullptr, NameEntry::kEntered, "OLD.DAT"},
      {"Esc keeps the typed text as typed", "OLD.DAT", "new.dat", kEsc, nullptr,
       NameEntry::kCancelled, "new.dat"},
      {"program file", "", "prog.exe", kEnter, nullptr, NameEntry::kRefused, "PROG.EXE"},
      {".EXE inside a name", "", "a.exec", kEnter, IsTaken, NameEntry::kRefused, "A.EXEC"},
      {"refused by the dialog", "", "taken.dat", kEnter, IsTaken, NameEntry::kRefused, "TAKEN.DAT"},
      {"not refused by the dialog", "", "free.dat", kEnter, IsTaken, NameEntry::kEntered,
       "FREE.DAT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    for (unsigned char k : c.typed) platform::QueueKeys({k});
    platform::QueueKeys({c.exitKey});
    std::string name = c.start;
    EXPECT_EQ(EnterFileName(12, 40, name, c.alsoRefused), c.entry);
    EXPECT_EQ(name, c.name);
    EXPECT_EQ(shell.exitKey, c.exitKey);
  }
}

TEST_F(FileNameFieldTest, FieldTakesThirtyCharactersInAWindowOfTwentySix) {
  for (int i = 0; i < 35; ++i) platform::QueueKeys({'A' + i % 26});
  platform::QueueKeys({kEnter});
  std::string name;
  EXPECT_EQ(EnterFileName(5, 37, name), NameEntry::kEntered);
  EXPECT_EQ(name, "ABCDEFGHIJKLMNOPQRSTUVWXYZABCD");
  EXPECT_EQ(platform::TextAt(5, 37, 27), "EFGHIJKLMNOPQRSTUVWXYZABCD ");
  EXPECT_EQ(platform::AttributeAt(5, 37), kInverseAttribute);
  EXPECT_EQ(platform::AttributeAt(5, 63), kNormalAttribute);
}

}  // namespace
