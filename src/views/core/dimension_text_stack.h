#pragma once
// Where the numbers of a chain of dimensions along one vertical line go
// (the layer thicknesses of the ground profile): each in the middle of its
// own stretch when it fits there, a clear gap from its ends and from the
// number above; a number too long for its stretch is written just below it,
// in the first stretch further down that holds it whole, so that no number
// runs into another or across a line that closes a stretch. Plain geometry
// in the caller's units, y upwards.
#include <vector>

namespace quelmar {

// A stretch of the line from lo up to hi.
struct DimensionStretch {
  double lo = 0.0, hi = 0.0;
};

struct DimensionNumber {
  DimensionStretch own;  // the stretch the number measures
  double centre = 0.0;   // where it would stand
  double length = 0.0;   // along the line
};

struct DimensionNumberPlace {
  double centre = 0.0;
  bool outside = false;  // written below its stretch; a leader joins them
};

// The numbers in order from the top; `stretches` the parts of the line a
// number written outside its own may stand in (top first), `gap` the
// clear room kept round every number, `crossings` where lines cross the
// dimension line (a number in its own stretch slides off them, the nearest
// way). A number that finds no room keeps its own centre.
std::vector<DimensionNumberPlace> StackDimensionNumbers(
    const std::vector<DimensionNumber>& numbers, const std::vector<DimensionStretch>& stretches,
    double gap, const std::vector<double>& crossings = {});

// The centre nearest `wanted` for a text `length` long along a line from lo
// up to hi that keeps `gap` clear of its ends and of every crossing line;
// `wanted` when there is none.
double ClearSpotAlong(double lo, double hi, double wanted, double length,
                      const std::vector<double>& crossings, double gap);

// As ClearSpotAlong, but telling whether a clear spot exists: false, with
// `centre` untouched, when the text cannot stand clear anywhere along the
// line.
bool FindClearSpotAlong(double lo, double hi, double wanted, double length,
                        const std::vector<double>& crossings, double gap, double& centre);

}  // namespace quelmar
