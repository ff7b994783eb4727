#pragma once
// A small generator of numbers of the tests' own, so that a seed gives the
// same generated cases on every machine and with every standard library.
#include <cstdint>

namespace quelmar {

class Draw {
 public:
  explicit Draw(std::uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 1) {}
  std::uint64_t Next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 7;
    s_ ^= s_ << 17;
    return s_;
  }
  int Int(int lo, int hi) { return lo + static_cast<int>(Next() % (hi - lo + 1)); }
  double Real(double lo, double hi) { return lo + (hi - lo) * (Next() >> 11) * 0x1p-53; }
  bool Chance(int percent) { return Int(0, 99) < percent; }
  double Unit() { return Real(0.0, 1.0); }
  double Between(double lo, double hi) { return Real(lo, hi); }
  int Upto(int lo, int hi) { return Int(lo, hi); }

 private:
  std::uint64_t s_;
};

}  // namespace quelmar
