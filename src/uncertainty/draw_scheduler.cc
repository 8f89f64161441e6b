// SPDX-License-Identifier: MIT
#include "uncertainty/draw_scheduler.h"

DrawScheduler::DrawScheduler(int threads) {
  for (int t = 1; t < threads; ++t) workers_.emplace_back([this] { Work(); });
}

DrawScheduler::~DrawScheduler() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    tasks_.clear();
  }
  taskAdded_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

void DrawScheduler::Add(std::unique_ptr<SampleDraws> sample) {
  auto entry = std::make_unique<Entry>();
  entry->draws = std::move(sample);
  entry->chunksLeft = entry->draws->ChunkCount();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (long c = 0; c < entry->chunksLeft; ++c) tasks_.push_back({entry.get(), c});
    if (entry->chunksLeft == 0) {
      entry->spread = entry->draws->Summarise();
      entry->done = true;
    }
    entries_.push_back(std::move(entry));
  }
  taskAdded_.notify_all();
}

std::size_t DrawScheduler::Pending() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return entries_.size();
}

void DrawScheduler::Run(Task task, std::unique_lock<std::mutex>& lock) {
  lock.unlock();
  task.entry->draws->RunChunk(task.chunk);
  lock.lock();
  if (--task.entry->chunksLeft > 0) return;
  // The last chunk: this thread sums the sample up, outside the lock.
  lock.unlock();
  SampleSpread spread = task.entry->draws->Summarise();
  lock.lock();
  task.entry->spread = spread;
  task.entry->done = true;
  sampleDone_.notify_all();
}

void DrawScheduler::Work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    taskAdded_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
    if (stopping_) return;
    Task task = tasks_.front();
    tasks_.pop_front();
    Run(task, lock);
  }
}

bool DrawScheduler::TakeOldest(bool wait, SampleSpread& spread) {
  std::unique_lock<std::mutex> lock(mutex_);
  if (entries_.empty()) return false;
  while (!entries_.front()->done) {
    if (!wait) return false;
    if (!tasks_.empty()) {
      Task task = tasks_.front();
      tasks_.pop_front();
      Run(task, lock);
    } else {
      sampleDone_.wait(lock);
    }
  }
  spread = entries_.front()->spread;
  entries_.pop_front();
  return true;
}
