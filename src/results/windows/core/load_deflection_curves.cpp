/*
 * Builds the same pile-head curve in two forms from load and displacement arrays.
 * LoadDeflectionChartOf follows the unit system and gives only upper ends for its axes, while
 * LoadDeflectionCurvesOf stays in SI and gives a full range with margins on both sides. Both clamp
 * the option to 1..3, limit the point count through Count, plot displacements as magnitudes and
 * loads with their sign, and keep default ranges where the data gives none.
 */
#include "results/windows/core/load_deflection_curves.h"

#include <algorithm>
#include <cmath>

namespace quelmar {

namespace {

constexpr double kInchesPerMetre = 39.37008;

// Limits n to what both spans hold, so a count larger than either array cannot read past its end
// and a negative one gives an empty curve.
int Count(std::span<const double> a, std::span<const double> b, int n) {
  return std::clamp(n, 0, static_cast<int>(std::min(a.size(), b.size())));
}

}  // namespace

LoadDeflectionChart LoadDeflectionChartOf(std::span<const double> loads,
                                          std::span<const double> displacements, int n, int option,
                                          int unitSystem, const UnitTable& units) {
  LoadDeflectionChart c;
  option = std::clamp(option, 1, 3);
  const bool si = unitSystem == 1;
  n = Count(loads, displacements, n);
  // Option 2 plots rotations, which stay in radians in both unit systems; the others plot lengths
  // held in metres.
  const double xFactor = option == 2 ? 1.0 : (si ? 1000.0 : kInchesPerMetre);
  // Only option 1 has a force on the vertical axis; options 2 and 3 both plot moments.
  const double yFactor = option == 1 ? units.ForceToDisplay : units.MomentToDisplay;
  float xMax = 0.0f, yMax = 0.0f;
  for (int i = 0; i < n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    c.X.push_back(static_cast<float>(std::fabs(displacements[k]) * xFactor));
    c.Y.push_back(static_cast<float>(loads[k] * yFactor));
    xMax = std::max(xMax, c.X.back());
    yMax = std::max(yMax, c.Y.back());
  }
  // Both maxima start at zero, so an empty or all-zero curve keeps the default upper end of 1 and
  // the axis never collapses. A largest deflection of 0.02 m becomes 20 mm and an upper end of 21.
  if (xMax > 0.0f) c.XHigh = 1.05 * xMax;
  if (yMax > 0.0f) c.YHigh = 1.2 * yMax;
  const std::string displacement = si ? "Displacement (mm)" : "Displacement (in)";
  switch (option) {
    case 1:
      c.Title = "Shear Force vs Deflection - Pile Head";
      c.XTitle = displacement;
      c.YTitle = si ? "Shear Force (kN)" : "Shear Force (kips)";
      break;
    case 2:
      c.Title = "Bending Moment vs Rotation - Pile Head";
      c.XTitle = "Rotation (rad)";
      c.YTitle = si ? "Bending Moment (kN.m)" : "Bending Moment (ft-kips)";
      break;
    default:
      c.Title = "Maximum Bending Moment vs Deflection";
      c.XTitle = displacement;
      c.YTitle = si ? "Maximum Bending Moment (kN.m)" : "Maximum Bending Moment (ft-kips)";
      break;
  }
  return c;
}

LoadDeflectionCurves LoadDeflectionCurvesOf(std::span<const double> loads,
                                            std::span<const double> displacements, int n,
                                            int option) {
  LoadDeflectionCurves c;
  option = std::clamp(option, 1, 3);
  n = Count(loads, displacements, n);
  double yLargest = 0.0, yMin = 0.0, xMin = 0.0, xMax = 0.0;
  for (int i = 0; i < n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const float x = static_cast<float>(std::fabs(displacements[k]) * 1000.0);
    const float y = static_cast<float>(loads[k]);
    c.X.push_back(x);
    c.Y.push_back(y);
    const double ay = std::fabs(y);
    yLargest = std::max(yLargest, ay);
    // The first point seeds the extremes; starting from zero would pull the lower ends down to
    // zero for a curve that begins elsewhere.
    yMin = i == 0 ? ay : std::min(yMin, ay);
    xMin = i == 0 ? x : std::min<double>(xMin, x);
    xMax = i == 0 ? x : std::max<double>(xMax, x);
  }
  // Loads that are practically zero get a nominal top of 50, which keeps the vertical range open
  // even for an empty curve.
  const double yMax = yLargest <= 0.01 ? 50.0 : 1.1 * yLargest;
  // A curve of one displacement has no width: the kit's 0..1 then.
  if (xMax > xMin) {
    c.XLow = xMin - 0.0857 * (xMax - xMin);
    c.XHigh = xMax + 0.0571 * (xMax - xMin);
  }
  // The margins are fractions of the range already raised by a tenth. Loads from 0 to 100 give
  // yMax = 110, then about -10 for YLow and 123.3 for YHigh.
  c.YLow = yMin - 0.0909 * (yMax - yMin);
  c.YHigh = yMax + 0.1212 * (yMax - yMin);
  static const char* const titles[] = {"Top Horizontal Force vs Top Deflection",
                                       "Top Bending Moment vs Top Rotation",
                                       "Maximum Bending Moment Vs Top Deflection"};
  static const char* const yTitles[] = {"Horizontal Force at Pile Head (kN)",
                                        "Bending Moment at Pile Head (kN.m)",
                                        "Maximum Bending Moment in Pile (kN.m)"};
  c.Title = titles[option - 1];
  c.XTitle = option == 2 ? "Rotation (Rad x 10^-3)" : "Horizontal Displacement (mm)";
  c.YTitle = yTitles[option - 1];
  return c;
}

}  // namespace quelmar
