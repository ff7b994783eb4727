#pragma once
// The processor time the program has used, for timing lines in traces.

namespace quelmar {

// Seconds of processor time used by the process so far (all threads).
double CpuTimeSeconds();

}  // namespace quelmar
