#pragma once
// Fixed-capacity tables indexed the way the formulas are written: most tables
// run from 1 to N, a few (node depths) from 0. Every access is bounds-checked,
// in every build: a wrong index stops the program at once instead of writing
// into a neighbouring table of the store.
#include <array>
#include <cstdio>
#include <cstdlib>

namespace quelmar {

[[noreturn]] inline void TableIndexFault(long index, long lo, long hi) {
  std::fprintf(stderr, "table index %ld outside %ld..%ld\n", index, lo, hi);
  std::abort();
}

// Table<T, Lo, Hi>: elements Lo..Hi inclusive.
template <class T, int Lo, int Hi>
struct Table {
  static_assert(Hi >= Lo);
  static constexpr int kLow = Lo;
  static constexpr int kHigh = Hi;
  static constexpr int kSize = Hi - Lo + 1;

  std::array<T, kSize> data{};

  T& operator()(int i) {
    if (i < Lo || i > Hi) TableIndexFault(i, Lo, Hi);
    return data[static_cast<std::size_t>(i - Lo)];
  }
  const T& operator()(int i) const {
    if (i < Lo || i > Hi) TableIndexFault(i, Lo, Hi);
    return data[static_cast<std::size_t>(i - Lo)];
  }
  void Fill(const T& v) { data.fill(v); }
  static constexpr bool Holds(int i) { return i >= Lo && i <= Hi; }
};

// Table1<T, N>: elements 1..N.
template <class T, int N>
using Table1 = Table<T, 1, N>;

// Table2<T, N1, N2>: elements (1..N1, 1..N2).
template <class T, int N1, int N2>
struct Table2 {
  static constexpr int kRows = N1;
  static constexpr int kCols = N2;
  std::array<T, static_cast<std::size_t>(N1) * N2> data{};

  T& operator()(int i, int j) {
    if (i < 1 || i > N1) TableIndexFault(i, 1, N1);
    if (j < 1 || j > N2) TableIndexFault(j, 1, N2);
    return data[static_cast<std::size_t>(i - 1) * N2 + (j - 1)];
  }
  const T& operator()(int i, int j) const {
    if (i < 1 || i > N1) TableIndexFault(i, 1, N1);
    if (j < 1 || j > N2) TableIndexFault(j, 1, N2);
    return data[static_cast<std::size_t>(i - 1) * N2 + (j - 1)];
  }
  void Fill(const T& v) { data.fill(v); }
};

}  // namespace quelmar
