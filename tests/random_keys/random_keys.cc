// SPDX-License-Identifier: MIT
// Random keys through the whole program on the headless platform: long key sequences, weighted
// towards the keys the dialogs use, from the title screen through every menu entry, with data
// files, import files and a printer folder in a temporary folder. After every key the screen
// holds only cells the program draws; at the end every data file reads and no temp file is
// left. A failure names the seed and the key, so that
//   kaldorix_random_keys --keys N --seed S
// replays it.

#include <dirent.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "datafile/sample_reader.h"
#include "model/sample_file.h"
#include "platform/errors.h"
#include "platform/headless/headless.h"
#include "platform/keys.h"
#include "platform/printer.h"
#include "platform/text_screen.h"
#include "screen/console.h"
#include "shell/menu.h"
#include "shell/program_state.h"
#include "testing/analyses_loader.h"

namespace {

long keysWanted = 100000;
unsigned long seed = 0;
long keysGiven = 0;
std::mt19937_64 generator;

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "random keys: FAILED after key %ld of seed %lu: %s\n", keysGiven, seed,
               what.c_str());
  std::exit(1);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// Single letters are the names the random typing reaches most often.
void MakeFiles() {
  WriteFile("A", AnalysesFileBytes("structure_a_1.dat", 3));
  WriteFile("B", AnalysesFileBytes("structure_b_1.dat", 300));
  WriteFile("C", "1\r\n");
  WriteFile("I",
            "\"KA-1\",48.21,1.52,7.10,*,13.90,0.31,13.80,11.60,1.41,0.52,0.02,0.10\r\n"
            "\"ka-2\",50,1,2,3,4,5,6,7,8,9,10,11\r\n");
  WriteFile("J", "X,1\r\nTOO LONG A FIELD,2\r\n");
  mkdir("P", 0777);
}

// One key, weighted: Enter, Esc, arrows, digits, the letters of file names and answers, other
// letters, the keypad's characters, editing keys, and the rest.
int RandomKey() {
  static const int kArrows[] = {kUp, kDown, kLeft, kRight};
  static const char kAnswers[] = "ABCIJPYNRELabcijynrel";
  static const char kKeypad[] = "*.+-/";
  static const int kEditing[] = {kBackspace, kDel, kHome, kEnd, kTab, kShiftTab, kIns, kCtrlY};
  static const int kOthers[] = {kPgUp, kPgDn, kF1,  kF1 + 9, kUnusableKey, ' ',
                                '"',   0x80,  0xE0, 1,       26,           0xFE};
  std::uniform_int_distribution<int> percent(0, 99);
  auto pick = [](const auto& table) {
    return table[std::uniform_int_distribution<std::size_t>(0, std::size(table) - 1)(generator)];
  };
  int p = percent(generator);
  if (p < 16) return kEnter;
  if (p < 24) return kEsc;
  if (p < 40) return pick(kArrows);
  if (p < 55) return '0' + p % 10;
  if (p < 70) return kAnswers[std::uniform_int_distribution<int>(0, 20)(generator)];
  if (p < 78) return 'A' + std::uniform_int_distribution<int>(0, 25)(generator);
  if (p < 83) return kKeypad[std::uniform_int_distribution<int>(0, 4)(generator)];
  if (p < 95) return pick(kEditing);
  return pick(kOthers);
}

// Every cell in one of the program's three attributes, no cell without a character, and a
// visible cursor on the screen.
void CheckScreen() {
  for (int r = 1; r <= platform::kRows; ++r) {
    for (int c = 1; c <= platform::kColumns; ++c) {
      platform::Cell cell = platform::GetCell(r, c);
      if (cell.attribute != kNormalAttribute && cell.attribute != kBrightAttribute &&
          cell.attribute != kInverseAttribute)
        Fail("row " + std::to_string(r) + " column " + std::to_string(c) + " has attribute " +
             std::to_string(cell.attribute));
      if (cell.character == 0)
        Fail("row " + std::to_string(r) + " column " + std::to_string(c) + " has no character");
    }
  }
  platform::CursorState cursor = platform::Cursor();
  bool visible = cursor.row >= 1 && cursor.row <= platform::kRows;
  if (visible && (cursor.column < 1 || cursor.column > platform::kColumns))
    Fail("the cursor is at column " + std::to_string(cursor.column));
}

// Before every key: the screen as the last key left it, then the next key.
void NextKey() {
  if (keysGiven > 0) CheckScreen();
  if (platform::QueuedKeyCount() > 0 || keysGiven >= keysWanted) return;
  platform::QueueKeys({RandomKey()});
  ++keysGiven;
}

// A temp file of the writer's: ".NAME.kaldorix-PID-XXXXXX" beside NAME. A typed name may
// begin with a dot too.
bool IsTempName(const std::string& name) {
  return name[0] == '.' && name.find(".kaldorix-") != std::string::npos;
}

// Every data file (a file that begins as the writer begins one) reads to its end; no temp
// file is left beside any file.
void CheckFiles() {
  DIR* dir = opendir(".");
  while (dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    if (name == "." || name == ".." || name == "P") continue;
    if (IsTempName(name)) Fail("a temp file is left: " + name);
    std::string bytes = ReadFile(name);
    if (bytes.rfind("1\r\n", 0) != 0 && bytes.rfind("2\r\n", 0) != 0) continue;
    try {
      ReadSampleFile(bytes, sampleFile);
    } catch (const platform::IoError& e) {
      Fail("data file " + name + " does not read: " + e.what());
    }
  }
  closedir(dir);
}

}  // namespace

int main(int argc, char** argv) {
  seed = std::random_device{}();
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--keys") == 0) keysWanted = std::atol(argv[i + 1]);
    if (std::strcmp(argv[i], "--seed") == 0) seed = std::strtoul(argv[i + 1], nullptr, 10);
  }
  generator.seed(seed);
  std::printf("random keys: %ld keys, seed %lu\n", keysWanted, seed);
  std::fflush(stdout);

  char folder[] = "/tmp/kaldorix-random-keys-XXXXXX";
  if (mkdtemp(folder) == nullptr || chdir(folder) != 0) Fail("no temp folder");
  MakeFiles();
  long runs = 0;
  // Each run is the program from its start; EXIT TO DOS starts it again.
  while (keysGiven < keysWanted) {
    ++runs;
    ResetProgramState();
    platform::ResetHeadless();
    platform::SetPrinterDestination(std::string(folder) + "/P");
    platform::OnKeyPoll(NextKey);
    try {
      RunProgram();
    } catch (const platform::InputEnded&) {
    } catch (const std::exception& e) {
      Fail(std::string("the program ended with ") + e.what());
    }
  }
  CheckFiles();
  std::printf("random keys: passed, %ld keys in %ld runs of the program\n", keysGiven, runs);
  std::string remove = std::string("rm -rf ") + folder;
  return std::system(remove.c_str()) == 0 ? 0 : 1;
}
