#pragma once
// The progress line of a long batch run: on stderr when it is a terminal, once the run has
// lasted a second; samples done, rate and, when the input's size is known, time left.

#include <chrono>
#include <cstdio>

class BatchProgress {
 public:
  // `shown` false keeps the line off (stderr is no terminal); `totalBytes` 0 when unknown.
  BatchProgress(std::FILE* err, bool shown, long long totalBytes);
  ~BatchProgress();  // clears the line

  // After each sample: how many are done, and how many input bytes were read.
  void Update(long samples, long long bytesRead) {
    if (shown_ && (++calls_ & 63) == 0) Show(samples, bytesRead);
  }

 private:
  void Show(long samples, long long bytesRead);

  std::FILE* err_;
  bool shown_;
  long long totalBytes_;
  long calls_ = 0;
  bool written_ = false;
  std::chrono::steady_clock::time_point start_, last_;
};
