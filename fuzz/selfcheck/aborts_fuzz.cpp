// A fuzz target whose harness aborts on its first input, as a harness does
// when its checks no longer match the reader. fuzz/check_stage_fails.sh
// builds it alone and makes sure the fuzz stage fails on it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { std::abort(); }
