#pragma once
// A few threads that run jobs handed to them while the caller goes on: the
// stages of a soil movement try a stage's tangent passes on one of them
// while the caller carries the pile on as if those passes fail (they rarely
// settle a stage once they have failed one). The caller keeps what each job
// writes and waits for it itself (`LookAheadJob`).
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace quelmar {

// One job's hand-over: Begin before it is posted, Finish from the job's
// thread when it is done, Wait from the caller's.
class LookAheadJob {
 public:
  void Begin() { done_.store(false, std::memory_order_relaxed); }
  void Finish() {
    done_.store(true, std::memory_order_release);
    done_.notify_one();
  }
  void Wait() const { done_.wait(false, std::memory_order_acquire); }

 private:
  std::atomic<bool> done_{true};
};

class LookAheadWorkers {
 public:
  explicit LookAheadWorkers(int threads);
  // Runs the jobs still queued, then joins the threads.
  ~LookAheadWorkers();
  LookAheadWorkers(const LookAheadWorkers&) = delete;
  LookAheadWorkers& operator=(const LookAheadWorkers&) = delete;

  void Post(std::function<void()> job);

 private:
  void Serve();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> queue_;
  bool closing_ = false;
  std::vector<std::thread> threads_;
};

// The cores the calling thread may run on (its affinity), or the
// machine's where that cannot be read.
int CoresThisProcessMayUse();

// The threads a look-ahead may use besides the caller's own: one fewer than
// the cores it may run on, at most kMostLookAheadThreads (none on one core).
inline constexpr int kMostLookAheadThreads = 7;
int LookAheadThreadsOfThisMachine();

}  // namespace quelmar
