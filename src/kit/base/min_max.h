#pragma once
// "Take the smaller of a and b" as the program means it: a when a <= b, else b.
// Unlike std::min, a NaN first value yields the second one, so a value that
// could not be computed never wins over a real limit.

namespace quelmar {

template <class T>
constexpr T TakeSmaller(T a, T b) {
  return (a <= b) ? a : b;
}

template <class T>
constexpr T TakeLarger(T a, T b) {
  return (a >= b) ? a : b;
}

}  // namespace quelmar
