// SPDX-License-Identifier: MIT
// File system faults at every step of every job that writes a file: the n-th write, flush,
// close or rename (or link) fails with a full disk or an I/O error. Afterwards the file is
// byte for byte the old or the new one, no temp file is left, the screen shows the job's
// message, and the retry the message offers (or running the job again) completes the job.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "datafile/recovery_file.h"
#include "platform/headless/headless.h"
#include "platform/keys.h"
#include "platform/printer.h"
#include "shell/batch_commands.h"
#include "testing/analyses_loader.h"
#include "testing/menu_test_support.h"

namespace {

using platform::SystemCall;

constexpr SystemCall kCalls[] = {SystemCall::kWrite, SystemCall::kSync, SystemCall::kClose,
                                 SystemCall::kPlace};
const char* const kCallNames[] = {"write", "flush", "close", "rename"};
constexpr int kErrnos[] = {ENOSPC, EIO};

const std::string kOldExport = "AN EXPORT OF BEFORE\r\n";

// A job that writes a file, from the state `prepare` leaves.
struct Job {
  const char* name;
  std::string dataFile;  // the data file of the job, written as `samples` samples
  int samples;
  std::vector<std::string> kept;  // each old or new whenever the job failed
  std::string result;             // the file the job completes
  std::function<void()> prepare = {};
  // Runs the job from its start, then the keys after.
  std::function<void(const Script& after)> run = {};
  // The job says that it failed, as its Part shows that failure.
  std::function<bool(int errnoValue)> failureShown = {};
  // What completes the job after its failure: keys, or the job once more when empty.
  std::function<Script(int errnoValue)> retry = {};
};

class IoFaultTest : public MenuFileTest {
 protected:
  // A fresh program and folder with the job's files, ready for the job.
  void Start(const Job& job) {
    StartAfresh();
    platform::LimitWriteSize(32);  // a small file still takes a dozen writes
    WriteFile(job.dataFile, job.samples == 3 ? AnalysesFileBytes("structure_a_1.dat", 3)
                                             : AnalysesFileBytes("structure_b_1.dat", 300));
    job.prepare();
  }

  static std::vector<std::string> ReadAll(const std::vector<std::string>& names) {
    std::vector<std::string> contents;
    for (const std::string& name : names) contents.push_back(ReadFile(name));
    return contents;
  }

  static bool TempFileLeft() {
    for (const auto& entry : std::filesystem::recursive_directory_iterator("."))
      if (entry.path().filename().string().find(".kaldorix-") != std::string::npos) return true;
    return false;
  }

  // The n worth failing for a job that makes `count` calls: all of them, or a spread.
  static std::set<int> Positions(int count, bool everyOne) {
    std::set<int> positions;
    if (everyOne) {
      for (int n = 1; n <= count; ++n) positions.insert(n);
    } else if (count > 0) {
      for (int n : {1, 2, count / 4, count / 2, 3 * count / 4, count - 1, count})
        if (n >= 1 && n <= count) positions.insert(n);
    }
    return positions;
  }

  void CheckEveryFault(const Job& job, bool everyOne) {
    Start(job);
    const std::vector<std::string> oldBytes = ReadAll(job.kept);
    std::vector<int> before;
    for (SystemCall call : kCalls) before.push_back(platform::SystemCallCount(call));
    job.run({});
    const std::vector<std::string> newBytes = ReadAll(job.kept);
    const std::string resultBytes = ReadFile(job.result);
    ASSERT_FALSE(resultBytes.empty()) << job.name;
    std::vector<int> counts;
    for (std::size_t k = 0; k < std::size(kCalls); ++k)
      counts.push_back(platform::SystemCallCount(kCalls[k]) - before[k]);
    ASSERT_GT(counts[0], 0) << job.name;

    for (std::size_t k = 0; k < std::size(kCalls); ++k) {
      for (int errnoValue : kErrnos) {
        for (int n : Positions(counts[k], everyOne)) {
          SCOPED_TRACE(std::string(job.name) + ": " + kCallNames[k] + " " + std::to_string(n) +
                       " of " + std::to_string(counts[k]) +
                       (errnoValue == ENOSPC ? ", disk full" : ", I/O error"));
          Start(job);
          platform::FailSystemCall(kCalls[k], n, errnoValue);
          job.run({});
          const std::vector<std::string> kept = ReadAll(job.kept);
          for (std::size_t f = 0; f < kept.size(); ++f)
            EXPECT_TRUE(kept[f] == oldBytes[f] || kept[f] == newBytes[f])
                << job.kept[f] << " is damaged";
          EXPECT_FALSE(TempFileLeft());
          // A failure after the new file took its place (a folder flush that found the disk
          // full) may leave the job done: then it must be done in full.
          if (!job.failureShown(errnoValue)) {
            EXPECT_EQ(kept, newBytes) << "a failure the screen does not show";
            EXPECT_EQ(ReadFile(job.result), resultBytes) << "a failure the screen does not show";
          }

          Start(job);
          platform::FailSystemCall(kCalls[k], n, errnoValue);
          const Script retry = job.retry(errnoValue);
          job.run(retry);
          if (retry.codes.empty()) job.run({});
          EXPECT_EQ(ReadAll(job.kept), newBytes);
          EXPECT_EQ(ReadFile(job.result), resultBytes) << "the retry completes the job";
          EXPECT_FALSE(TempFileLeft());
        }
      }
    }
  }

  // Opens the data file from the menu; the highlight stays on entry 1.
  void OpenDataFile(const std::string& name) {
    RunMenu(Script().Keys({kEnter}).Type(name).Keys({kEnter}));
    ASSERT_TRUE(sampleFile.fileOpen);
  }

  void RunMenuJob(const Script& job, const Script& after) {
    Script keys = job;
    keys.codes.insert(keys.codes.end(), after.codes.begin(), after.codes.end());
    RunMenu(keys);
  }

  int batchStatus_ = 0;
  std::string batchMessage_;
  int batchLines_ = 0;

  // A batch command's run; it failed as it should with exit status 2 and one line on standard
  // error that begins with `messageStart`.
  Job BatchJob(const char* name, std::vector<std::string> words, std::vector<std::string> kept,
               std::string result, std::string messageStart) {
    Job job{name, "A.DAT", 3, std::move(kept), std::move(result)};
    job.run = [this, words](const Script&) {
      std::FILE* err = std::tmpfile();
      std::FILE* out = std::tmpfile();
      batchStatus_ = RunBatchCommand(words, out, err);
      std::fclose(out);
      std::rewind(err);
      char line[512] = "";
      batchMessage_ = std::fgets(line, sizeof line, err) ? line : "";
      batchLines_ = batchMessage_.empty() ? 0 : 1;
      while (std::fgets(line, sizeof line, err)) ++batchLines_;
      std::fclose(err);
    };
    job.failureShown = [this, messageStart](int) {
      return batchStatus_ == 2 && batchMessage_.rfind(messageStart, 0) == 0 && batchLines_ == 1;
    };
    job.retry = [](int) { return Script(); };
    return job;
  }

  Job UpdateJob(const std::string& dataFile, int samples, const std::string& sample) {
    Job job{"update", dataFile, samples, {dataFile}, dataFile};
    job.prepare = [this, dataFile] { OpenDataFile(dataFile); };
    // EDIT/ENTER DATA: the sample's SiO2 becomes 50, then Esc ends the editor.
    const Script edit = Script()
                            .Keys({kDown, kDown, kEnter})
                            .Type(sample)
                            .Keys({kEnter})
                            .Type("50")
                            .Keys({kEnter, kEsc});
    job.run = [this, edit](const Script& after) { RunMenuJob(edit, after); };
    job.failureShown = [](int errnoValue) {
      if (errnoValue == ENOSPC) return Text(13, 24, 34) == "║ DISK FULL : R..RETRY A..ABORT  ║";
      return platform::TextAt(14, 46, 4) == " 57 " &&
             Text(13, 24, 34) == "║ UPDATE FAILED : PRESS ANY KEY  ║";
    };
    // After an I/O error the samples stay unsaved: the editor's next end writes them.
    job.retry = [](int errnoValue) {
      return errnoValue == ENOSPC ? Script().Keys({'r'}) : Script().Keys({' ', kEnter, kEsc});
    };
    return job;
  }
};

TEST_F(IoFaultTest, DataFileUpdate) { CheckEveryFault(UpdateJob("A.DAT", 3, "HOM0003"), true); }

TEST_F(IoFaultTest, DataFileUpdateOf300Samples) {
  CheckEveryFault(UpdateJob("B.DAT", 300, "HOM0002"), false);
}

TEST_F(IoFaultTest, FileCreationOverAnExistingFile) {
  Job job{"create", "OLD.DAT", 3, {"OLD.DAT"}, "OLD.DAT"};
  job.prepare = [] {};
  // CREATE A NEW KALDORIX DATA FILE, structure A, the existing name, replaced.
  const Script create = Script().Keys({kDown, kEnter, 'A'}).Type("OLD.DAT").Keys({kEnter, 'Y'});
  job.run = [this, create](const Script& after) { RunMenuJob(create, after); };
  job.failureShown = [](int errnoValue) {
    if (errnoValue == ENOSPC) return platform::TextAt(14, 47, 9) == "DISK FULL";
    return platform::TextAt(14, 48, 10) == "FILE ERROR";
  };
  // The name is asked for again, as it was: Enter, and Y to replace.
  job.retry = [](int) { return Script().Keys({kEnter, 'Y'}); };
  CheckEveryFault(job, true);
}

TEST_F(IoFaultTest, ExportDialog) {
  for (int samples : {3, 300}) {
    Job job{"export", "A.DAT", samples, {"A.DAT", "OUT.TXT"}, "OUT.TXT"};
    job.prepare = [this] {
      WriteFile("OUT.TXT", kOldExport);
      OpenDataFile("A.DAT");
    };
    // EXPORT TO ASCII (ONE METHOD): method 3 over the existing export file.
    const Script exportKeys =
        Script().Keys({kUp, kUp, kEnter, '3'}).Type("OUT.TXT").Keys({kEnter, 'Y'});
    job.run = [this, exportKeys](const Script& after) { RunMenuJob(exportKeys, after); };
    job.failureShown = [](int errnoValue) {
      if (errnoValue != ENOSPC) return platform::TextAt(14, 46, 4) == " 57 ";
      return platform::TextAt(14, 46, 4) == " 61 " &&
             platform::TextAt(13, 38, 31) == "DISK FULL : R...RETRY A...ABORT";
    };
    job.retry = [exportKeys](int errnoValue) {
      if (errnoValue == ENOSPC) return Script().Keys({'r'});
      Script again = Script().Keys({' '});
      again.codes.insert(again.codes.end(), exportKeys.codes.begin() + 2, exportKeys.codes.end());
      return again;
    };
    CheckEveryFault(job, samples == 3);
  }
}

TEST_F(IoFaultTest, BatchExportOverAnExistingFile) {
  for (int samples : {3, 300}) {
    Job job = BatchJob("batch export", {"export", "A.DAT", "--method", "3", "--output", "OUT.TXT"},
                       {"OUT.TXT"}, "OUT.TXT", "kaldorix export: OUT.TXT: ");
    job.samples = samples;
    job.prepare = [this] { WriteFile("OUT.TXT", kOldExport); };
    CheckEveryFault(job, samples == 3);
  }
}

TEST_F(IoFaultTest, BatchOutputsOverAnExistingFile) {
  const std::vector<std::vector<std::string>> commands = {
      {"names", "A.DAT", "--output", "OUT.TXT"},
      {"table", "A.DAT", "--output", "OUT.TXT"},
      {"plot", "A.DAT", "--diagram", "1", "--method", "1", "--output", "OUT.TXT"},
      {"plot", "A.DAT", "--diagram", "1", "--method", "1", "--format=png", "--output", "OUT.TXT"},
  };
  for (const std::vector<std::string>& words : commands) {
    Job job =
        BatchJob(words[0].c_str(), words, {"OUT.TXT"}, "OUT.TXT", "kaldorix " + words[0] + ": ");
    job.prepare = [this] { WriteFile("OUT.TXT", kOldExport); };
    CheckEveryFault(job, true);
  }
}

TEST_F(IoFaultTest, BatchImport) {
  const std::string table =
      "Sample,SiO2,TiO2,Al2O3,FeO,MnO,MgO,CaO,Na2O,K2O\r\n"
      "NEW-1,47.5,1.5,10,15,0.2,12,11,2,0.5\r\nNEW-2,48,1.5,10,15,0.2,12,11,2,0.5\r\n";
  Job into = BatchJob("import", {"import", "A.DAT", "--from", "T.CSV"}, {"A.DAT"}, "A.DAT",
                      "kaldorix import: ");
  into.prepare = [this, table] { WriteFile("T.CSV", table); };
  CheckEveryFault(into, true);
  Job create =
      BatchJob("import --create", {"import", "NEW.DAT", "--from", "T.CSV", "--create", "A"},
               {"NEW.DAT"}, "NEW.DAT", "kaldorix import: ");
  create.prepare = into.prepare;
  CheckEveryFault(create, true);
}

TEST_F(IoFaultTest, RecoveryFile) {
  Job job{"recovery file", "A.DAT", 3, {"A.DAT", "A.DAT.SAVED"}, "A.DAT.SAVED"};
  // SiO2 of a sample changed, and the keys run out in the editor.
  job.prepare = [this] {
    OpenDataFile("A.DAT");
    RunMenu(Script()
                .Keys({kDown, kDown, kEnter})
                .Type("HOM0003")
                .Keys({kEnter})
                .Type("50")
                .Keys({kEnter}));
  };
  job.run = [this](const Script&) {
    try {
      SaveRecoveryFile();
      batchStatus_ = 0;
    } catch (const platform::IoError&) {
      batchStatus_ = 2;
    }
  };
  job.failureShown = [this](int) { return batchStatus_ == 2; };
  job.retry = [](int) { return Script(); };
  CheckEveryFault(job, true);
}

TEST_F(IoFaultTest, BatchExportOfTwoFilesIntoAFolder) {
  Job job{"batch export into a folder", "A.DAT", 3, {"OUT/A.TXT", "OUT/C.TXT"}, "OUT/C.TXT"};
  job.prepare = [this] {
    WriteFile("C.DAT", AnalysesFileBytes("structure_b_1.dat", 3));
    std::filesystem::create_directory("OUT");
    WriteFile("OUT/A.TXT", kOldExport);
    WriteFile("OUT/C.TXT", kOldExport);
  };
  job.run = [this](const Script&) {
    std::FILE* err = std::tmpfile();
    batchStatus_ = RunBatchCommand(
        {"export", "A.DAT", "C.DAT", "--method", "3", "--output-dir", "OUT"}, stdout, err);
    std::fclose(err);
  };
  job.failureShown = [this](int) { return batchStatus_ == 2; };
  job.retry = [](int) { return Script(); };
  CheckEveryFault(job, true);
}

TEST_F(IoFaultTest, PrintedTablesToAJobFile) {
  Job job{"tables", "A.DAT", 3, {"A.DAT"}, "P/PRN00001.TXT"};
  job.prepare = [this] {
    std::filesystem::create_directory("P");
    platform::SetPrinterDestination((std::filesystem::current_path() / "P").string());
    OpenDataFile("A.DAT");
  };
  // TABLE ALL SAMPLES: one job of three tables.
  const Script tables = Script().Keys({kDown, kDown, kDown, kDown, kDown, kDown, kEnter});
  job.run = [this, tables](const Script& after) {
    RunMenuJob(tables, after);
    const std::string printed = ReadFile("P/PRN00001.TXT");
    EXPECT_TRUE(printed.empty() || printed.substr(printed.size() - 2) == "\r\n")
        << "a job file holds whole lines";
  };
  job.failureShown = [](int) {
    return Text(13, 24, 38) == "║ PRINTER ERROR : R..RETRY A..ABORT  ║";
  };
  job.retry = [](int) { return Script().Keys({'r'}); };
  CheckEveryFault(job, true);
}

}  // namespace
