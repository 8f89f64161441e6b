// SPDX-License-Identifier: MIT
#pragma once
// The draws of many samples on several threads, handed back in the order the samples came:
// the caller adds samples as it reads them and takes each one back when its draws are done,
// so a large table streams and the output never depends on the number of threads.

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "uncertainty/uncertainty.h"

class DrawScheduler {
 public:
  // `threads` - 1 workers; the caller's thread runs draws too while it waits.
  explicit DrawScheduler(int threads);
  ~DrawScheduler();  // abandons what is not done and ends the workers
  DrawScheduler(const DrawScheduler&) = delete;
  DrawScheduler& operator=(const DrawScheduler&) = delete;

  void Add(std::unique_ptr<SampleDraws> sample);
  std::size_t Pending() const;  // samples added and not yet taken back

  // The spread of the oldest sample not yet taken back. With `wait` it runs draws until that
  // sample is done; without, false when it is not done yet (or there is none).
  bool TakeOldest(bool wait, SampleSpread& spread);

 private:
  struct Entry {
    std::unique_ptr<SampleDraws> draws;
    long chunksLeft = 0;
    bool done = false;
    SampleSpread spread;
  };
  struct Task {
    Entry* entry;
    long chunk;
  };

  void Work();
  void Run(Task task, std::unique_lock<std::mutex>& lock);

  mutable std::mutex mutex_;
  std::condition_variable taskAdded_, sampleDone_;
  std::deque<std::unique_ptr<Entry>> entries_;
  std::deque<Task> tasks_;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};
