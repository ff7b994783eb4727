#include "solver/look_ahead_workers.h"

#include <sched.h>

#include <algorithm>
#include <utility>

namespace quelmar {

LookAheadWorkers::LookAheadWorkers(int threads) {
  threads_.reserve(static_cast<std::size_t>(std::max(threads, 0)));
  for (int t = 0; t < threads; ++t) threads_.emplace_back([this] { Serve(); });
}

LookAheadWorkers::~LookAheadWorkers() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    closing_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
}

void LookAheadWorkers::Post(std::function<void()> job) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void LookAheadWorkers::Serve() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [this] { return closing_ || !queue_.empty(); });
      if (queue_.empty()) return;  // closing, and nothing left to run
      job = std::move(queue_.front());
      queue_.pop_front();
    }
    job();
  }
}

int CoresThisProcessMayUse() {
  // The cores the process is allowed to run on (taskset, a container's
  // share), not those the machine has: a process held to one core gains
  // nothing from threads beside its own.
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof(allowed), &allowed) == 0) return CPU_COUNT(&allowed);
  return static_cast<int>(std::thread::hardware_concurrency());
}

int LookAheadThreadsOfThisMachine() {
  return std::clamp(CoresThisProcessMayUse() - 1, 0, kMostLookAheadThreads);
}

}  // namespace quelmar
