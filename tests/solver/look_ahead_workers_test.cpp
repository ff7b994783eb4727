// The threads a soil movement's look-ahead starts: one fewer than the cores
// the process may run on (its affinity, as taskset or a container sets it),
// not the machine's, so a process held to one core starts none.
#include <gtest/gtest.h>
#include <sched.h>

#include <algorithm>
#include <vector>

#include "solver/look_ahead_workers.h"

namespace quelmar {
namespace {

// Holds the calling thread to `cores` of the cores it may use now, and
// gives it back its own on leaving.
class HeldToCores {
 public:
  explicit HeldToCores(int cores) {
    CPU_ZERO(&own_);
    held_ = sched_getaffinity(0, sizeof(own_), &own_) == 0;
    if (!held_) return;
    cpu_set_t some;
    CPU_ZERO(&some);
    int taken = 0;
    for (int c = 0; c < CPU_SETSIZE && taken < cores; ++c) {
      if (!CPU_ISSET(c, &own_)) continue;
      CPU_SET(c, &some);
      ++taken;
    }
    held_ = taken == cores && sched_setaffinity(0, sizeof(some), &some) == 0;
  }
  ~HeldToCores() { sched_setaffinity(0, sizeof(own_), &own_); }
  HeldToCores(const HeldToCores&) = delete;
  HeldToCores& operator=(const HeldToCores&) = delete;
  bool Held() const { return held_; }

 private:
  cpu_set_t own_;
  bool held_ = false;
};

TEST(LookAheadWorkersTest, TheThreadsCountTheCoresTheProcessMayUse) {
  const int own = CoresThisProcessMayUse();
  ASSERT_GE(own, 1);
  EXPECT_EQ(LookAheadThreadsOfThisMachine(), std::min(own - 1, kMostLookAheadThreads));
  for (const int cores : {1, 2, 3}) {
    if (cores > own) break;
    SCOPED_TRACE(cores);
    const HeldToCores held(cores);
    ASSERT_TRUE(held.Held());
    EXPECT_EQ(CoresThisProcessMayUse(), cores);
    EXPECT_EQ(LookAheadThreadsOfThisMachine(), cores - 1);
  }
  EXPECT_EQ(CoresThisProcessMayUse(), own) << "the thread's own cores given back";
}

// Every job posted runs before the workers are gone, queued or not.
TEST(LookAheadWorkersTest, EveryPostedJobRunsBeforeTheWorkersAreGone) {
  std::vector<int> done(20, 0);
  {
    LookAheadWorkers workers(3);
    for (int& d : done) workers.Post([&d] { d = 1; });
  }
  EXPECT_EQ(std::count(done.begin(), done.end(), 1), 20);
}

}  // namespace
}  // namespace quelmar
