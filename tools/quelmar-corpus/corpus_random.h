#pragma once
// The corpus's own random numbers: SplitMix64, whose output is fixed by its
// few lines here, so a seed gives the same projects with every compiler and
// standard library (the standard distributions differ between them).
#include <cstdint>

namespace quelmar::corpus {

class CorpusRandom {
 public:
  explicit CorpusRandom(std::uint64_t seed) : state_(seed) {}

  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }
  // A fraction in [0, 1) from the top 53 bits.
  double Fraction() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
  double Uniform(double low, double high) { return low + (high - low) * Fraction(); }
  // A whole number in [low, high].
  int Integer(int low, int high) {
    const std::uint64_t span = static_cast<std::uint64_t>(high - low) + 1;
    return low + static_cast<int>(Next() % span);
  }
  bool Chance(double probability) { return Fraction() < probability; }
  // A value in [low, high] rounded to a multiple of `step`, so that the
  // files hold the round numbers a user would type.
  double Rounded(double low, double high, double step) {
    const long long steps = static_cast<long long>((high - low) / step + 0.5);
    return low + step * static_cast<double>(Integer(0, static_cast<int>(steps)));
  }
  template <class T, int N>
  const T& Pick(const T (&values)[N]) {
    return values[Integer(0, N - 1)];
  }

 private:
  std::uint64_t state_;
};

}  // namespace quelmar::corpus
