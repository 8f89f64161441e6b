// SPDX-License-Identifier: MIT
#pragma once
// For tests that drive the real menu on the headless platform with files in a private
// temporary folder.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/codepage/cp437.h"
#include "platform/headless/headless.h"
#include "platform/keys.h"
#include "screen/shell_state.h"
#include "shell/menu.h"
#include "shell/program_state.h"

// Keys for the menu, in the order they are pressed: key codes and typed texts.
struct Script {
  std::vector<int> codes;
  Script& Keys(std::initializer_list<int> keys) {
    codes.insert(codes.end(), keys);
    return *this;
  }
  Script& Type(const std::string& text) {
    for (unsigned char c : text) codes.push_back(c);
    return *this;
  }
};

// A fresh program at its menu, working in an empty temporary folder so that typed names are
// short relative ones.
class MenuFileTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetProgramState();
    platform::ResetHeadless();
    char pattern[] = "/tmp/kaldorix-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_);
    InitMenu();
    DrawBackground();
    DrawTitleScreen();
  }

  void TearDown() override {
    std::filesystem::current_path(previous_);
    std::filesystem::permissions(folder_, std::filesystem::perms::owner_all);
    std::filesystem::remove_all(folder_);
  }

  // A fresh program in a new empty folder again, for the next case of a test's table.
  void StartAfresh() {
    TearDown();
    SetUp();
  }

  // Runs the menu loop on the queued keys until they run out; the screen then shows what
  // waits for the next key. The menu first drops one key, which is queued here.
  void RunMenu(const Script& script) {
    platform::QueueKeys({platform::kNoKey});
    for (int code : script.codes) platform::QueueKeys({code});
    try {
      RunMainMenu();
    } catch (const platform::InputEnded&) {
    }
  }

  static void WriteFile(const std::string& name, const std::string& bytes) {
    std::ofstream out(name, std::ios::binary);
    out << bytes;
  }

  static std::string ReadFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // A stretch of one screen row in UTF-8, so expectations can show the box characters.
  static std::string Text(int row, int column, int length) {
    return platform::Cp437ToUtf8(platform::TextAt(row, column, length));
  }

  // The rows of a dialog box from row 7 down, each `width` cells from `column`.
  static void ExpectBox(int column, int width, std::initializer_list<std::string> rows) {
    int row = 7;
    for (const std::string& text : rows) {
      SCOPED_TRACE(row);
      EXPECT_EQ(Text(row++, column, width), text);
    }
  }

  std::string folder_;
  std::filesystem::path previous_;
};
