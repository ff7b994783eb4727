#include "views/core/dimension_text_stack.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quelmar {

namespace {

// Whether a text `length` long centred at c stands `gap` clear of the ends
// lo, hi and of every crossing line.
bool ClearAt(double lo, double hi, double c, double length, const std::vector<double>& crossings,
             double gap) {
  const double half = 0.5 * length + gap;
  if (c - half < lo || c + half > hi) return false;
  for (double y : crossings)
    if (y >= c - half && y <= c + half) return false;
  return true;
}

}  // namespace

std::vector<DimensionNumberPlace> StackDimensionNumbers(
    const std::vector<DimensionNumber>& numbers, const std::vector<DimensionStretch>& stretches,
    double gap, const std::vector<double>& crossings) {
  // The stretches a number written outside its own may stand in, cut where
  // a line crosses them.
  std::vector<DimensionStretch> parts;
  for (const DimensionStretch& s : stretches) {
    std::vector<double> cuts;
    for (double y : crossings)
      if (y > s.lo && y < s.hi) cuts.push_back(y);
    std::sort(cuts.begin(), cuts.end(), [](double a, double b) { return a > b; });
    double hi = s.hi;
    for (double y : cuts) {
      parts.push_back({y, hi});
      hi = y;
    }
    parts.push_back({s.lo, hi});
  }
  std::vector<DimensionNumberPlace> places;
  // The lower end of the numbers placed so far.
  double above = std::numeric_limits<double>::infinity();
  for (const DimensionNumber& n : numbers) {
    const double half = 0.5 * n.length;
    DimensionNumberPlace place;
    const double hi = std::min(n.own.hi, above);
    place.centre =
        ClearSpotAlong(n.own.lo, hi, std::min(n.centre, hi - gap - half), n.length, crossings, gap);
    if (!ClearAt(n.own.lo, hi, place.centre, n.length, crossings, gap)) {
      // Below its stretch, in the first part that holds it whole.
      const double start = std::min(n.own.lo, above) - gap;
      bool found = false;
      for (const DimensionStretch& s : parts) {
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
  if (ClearAt(lo, hi, wanted, length, crossings, gap)) return wanted;
  // Just above or below a crossing line, or against an end.
  const double half = 0.5 * length + gap;
  std::vector<double> candidates = {lo + half, hi - half};
  for (double y : crossings) {
    candidates.push_back(y + half + 1e-9 * std::fabs(y) + 1e-12);
    candidates.push_back(y - half - 1e-9 * std::fabs(y) - 1e-12);
  }
  double best = wanted, distance = std::numeric_limits<double>::infinity();
  for (double c : candidates)
    if (ClearAt(lo, hi, c, length, crossings, gap) && std::fabs(c - wanted) < distance) {
      distance = std::fabs(c - wanted);
      best = c;
    }
  return best;
}

bool FindClearSpotAlong(double lo, double hi, double wanted, double length,
                        const std::vector<double>& crossings, double gap, double& centre) {
  const double c = ClearSpotAlong(lo, hi, wanted, length, crossings, gap);
  if (!ClearAt(lo, hi, c, length, crossings, gap)) return false;
  centre = c;
  return true;
}

}  // namespace quelmar
