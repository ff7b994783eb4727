#pragma once
// A writer for a FIFO that a test hands to code which must never read it.
// Should that code wait on the FIFO after all, the writer opens it (which
// succeeds only while someone reads it) and closes it at once: the reader
// gets an end of file and goes on, and the test fails on Rescued() instead
// of hanging. Whether anyone waited is told without a clock, however slow
// the machine.
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <stop_token>
#include <thread>

namespace quelmar {

class FifoRescue {
 public:
  explicit FifoRescue(std::filesystem::path fifo)
      : thread_([this, fifo = std::move(fifo)](std::stop_token stop) {
          std::mutex m;
          std::condition_variable_any woken;
          std::unique_lock lock(m);
          while (!stop.stop_requested()) {
            // Fails with ENXIO while nobody reads.
            const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
              ::close(fd);
              rescued_ = true;
            }
            // Only the stop ends the wait early.
            (void)woken.wait_for(lock, stop, std::chrono::milliseconds(50), [] { return false; });
          }
        }) {}
  FifoRescue(const FifoRescue&) = delete;
  FifoRescue& operator=(const FifoRescue&) = delete;

  // Stops the writer; whether it found someone reading the FIFO.
  bool Rescued() {
    thread_.request_stop();
    if (thread_.joinable()) thread_.join();
    return rescued_;
  }

 private:
  std::atomic<bool> rescued_{false};
  std::jthread thread_;
};

}  // namespace quelmar
