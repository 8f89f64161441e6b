// SPDX-License-Identifier: MIT
#include "shell/batch_progress.h"

#include <string>

BatchProgress::BatchProgress(std::FILE* err, bool shown, long long totalBytes, long stride)
    : err_(err), shown_(shown), totalBytes_(totalBytes), stride_(stride) {
  start_ = last_ = std::chrono::steady_clock::now();
}

BatchProgress::~BatchProgress() {
  if (written_) std::fputs("\r\033[K", err_);
}

void BatchProgress::Show(long samples, long long bytesRead) {
  using std::chrono::duration;
  const auto now = std::chrono::steady_clock::now();
  const double elapsed = duration<double>(now - start_).count();
  if (elapsed < 1 || duration<double>(now - last_).count() < 0.25) return;
  last_ = now;
  std::string line = "\r" + std::to_string(samples) + " samples, " +
                     std::to_string(static_cast<long>(static_cast<double>(samples) / elapsed)) +
                     " a second";
  if (totalBytes_ > 0 && bytesRead > 0 && bytesRead <= totalBytes_) {
    const double left =
        elapsed * static_cast<double>(totalBytes_ - bytesRead) / static_cast<double>(bytesRead);
    line += ", " + std::to_string(static_cast<long>(left + 0.5)) + " s left";
  }
  std::fputs((line + "\033[K").c_str(), err_);
  std::fflush(err_);
  written_ = true;
}
