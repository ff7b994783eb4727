#include "kit/base/cpu_time.h"

#include <ctime>

namespace quelmar {

double CpuTimeSeconds() {
  const std::clock_t used = std::clock();
  // (clock_t)-1 when the system cannot tell.
  if (used == static_cast<std::clock_t>(-1)) return 0.0;
  return static_cast<double>(used) / CLOCKS_PER_SEC;
}

}  // namespace quelmar
