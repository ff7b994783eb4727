#include "views/core/dimension_text_stack.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quelmar {

std::vector<DimensionNumberPlace> StackDimensionNumbers(
    const std::vector<DimensionNumber>& numbers, const std::vector<DimensionStretch>& stretches,
    double gap) {
  std::vector<DimensionNumberPlace> places;
  // The lower end of the numbers placed so far.
  double above = std::numeric_limits<double>::infinity();
  for (const DimensionNumber& n : numbers) {
    const double half = 0.5 * n.length;
    DimensionNumberPlace place;
    place.centre = std::min(n.centre, above - gap - half);
    const bool fits =
        place.centre + half + gap <= n.own.hi && place.centre - half - gap >= n.own.lo;
    if (!fits) {
      // Below its stretch, in the first stretch that holds it whole.
      const double start = std::min(n.own.lo, above) - gap;
      bool found = false;
      for (const DimensionStretch& s : stretches) {
        if (s.lo >= start) continue;
        const double top = std::min(start, s.hi - gap);
        if (top - n.length - gap >= s.lo) {
          place.centre = top - half;
          place.outside = true;
          found = true;
          break;
        }
      }
      if (!found) place.centre = n.centre;
    }
    above = std::min(above, place.centre - half);
    places.push_back(place);
  }
  return places;
}

double ClearSpotAlong(double lo, double hi, double wanted, double length,
                      const std::vector<double>& crossings, double gap) {
  const double half = 0.5 * length + gap;
  const auto clear = [&](double c) {
    if (c - half < lo || c + half > hi) return false;
    for (double y : crossings)
      if (y >= c - half && y <= c + half) return false;
    return true;
  };
  if (clear(wanted)) return wanted;
  // Just above or below a crossing line, or against an end.
  std::vector<double> candidates = {lo + half, hi - half};
  for (double y : crossings) {
    candidates.push_back(y + half + 1e-9 * std::fabs(y) + 1e-12);
    candidates.push_back(y - half - 1e-9 * std::fabs(y) - 1e-12);
  }
  double best = wanted, distance = std::numeric_limits<double>::infinity();
  for (double c : candidates)
    if (clear(c) && std::fabs(c - wanted) < distance) {
      distance = std::fabs(c - wanted);
      best = c;
    }
  return best;
}

}  // namespace quelmar
