/*
 * Turns one stored result into what a plot of it against elevation needs: converted values,
 * elevations, a value range symmetric about zero, and fixed texts, colour and markers.
 * ElevationProfileOf settles the unit factors first, then walks the nodes, and only then derives
 * the range, because that depends on every collected value and limit. The step and tick functions
 * are plain arithmetic on widths, lengths and levels and share no state with it.
 */
#include "results/windows/core/elevation_profiles.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "results/plots/core/profile_chart_layout.h"
#include "results/plots/core/result_quantity.h"

namespace quelmar {

namespace {

// Keep the entries ascending: ElevationValueStep holds on to the first of two equally near ones,
// which is the smaller only in this order.
constexpr std::array<double, 36> kValueSteps = {
    0.00005, 0.0001, 0.0005, 0.001, 0.005, 0.01,  0.05,  0.1,   0.5,   1,     2.5,   5,
    10,      25,     50,     75,    100,   200,   300,   400,   500,   600,   700,   800,
    900,     1000,   2500,   5000,  10000, 15000, 20000, 25000, 30000, 35000, 4.0e4, 45000};

// Packs red in the lowest byte, then green, then blue: (255, 128, 0) gives 255 + 32768 = 33023.
int Rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }

}  // namespace

// A range of -150 .. 150 has width 300 and target 4.29; 5 is nearer than 2.5, so the step is 5.
// Widths outside the table's reach get its first or last entry.
double ElevationValueStep(double width) {
  const double target = width / 70.0;
  double best = kValueSteps[0];
  for (double s : kValueSteps)
    if (std::fabs(s - target) < std::fabs(best - target)) best = s;
  return best;
}

// A pile length of 30 gives s = 0.3 and so a step of 0.2. The limits are exclusive, and from s = 5
// on the step stays 5.
double ElevationScaleStep(double pileLength) {
  const double s = 0.01 * pileLength;
  if (s < 0.05) return 0.025;
  if (s < 0.1) return 0.05;
  if (s < 0.2) return 0.1;
  if (s < 0.5) return 0.2;
  if (s < 1) return 0.5;
  if (s < 2) return 1;
  if (s < 5) return 2;
  return 5;
}

std::vector<double> ElevationTicks(double top, double height, double step) {
  std::vector<double> ticks;
  // Written as a negated test so that a NaN step also ends here, along with zero and negative
  // ones, before the divisions.
  if (!(step > 0.0)) return ticks;
  const double q = top / step;
  const bool whole = std::fabs(q - std::round(q)) < 1e-6;
  int count = static_cast<int>(height / step);
  if (whole && top >= 0.0) ++count;
  // Truncation goes towards zero, so a positive top rounds down but a negative one rounds up,
  // above the pile top; the extra step brings it back below. With step 0.5, top 2.3 starts at 2.0,
  // and top -1.2 truncates to -1.0 and starts at -1.5.
  double first = std::trunc(q) * step;
  if (top < 0.0) first -= step;
  for (int k = 0; k < count; ++k) ticks.push_back(first - k * step);
  return ticks;
}

ElevationProfile ElevationProfileOf(const ModelStore& store, const RunDialogNodeResults& nodes,
                                    const UnitTable& units, int quantity) {
  ElevationProfile p;
  const bool si = store.Options.UnitSystem == 1;
  quantity = quantity >= 1 && quantity <= 9 ? quantity : 1;
  const int n = std::clamp(store.Options.PileElementCount, 0, kMaxElements) + 1;
  const double length = units.LengthToDisplay;
  const ResultStore& r = store.Results;
  constexpr int lc = 1;
  // From kN/m to lbf/in; the soil reaction, its limits and the ultimate resistance share it, so
  // they stay comparable.
  const double reaction = si ? 1.0 : 5.7101474;
  // The largest stiffness of all 301 entries, the pile's nodes or not.
  double stiffnessLargest = 0.0;
  for (int i = 0; i <= kMaxElements; ++i)
    stiffnessLargest = std::max(stiffnessLargest, std::fabs(nodes.BendingStiffness(i)));
  // One decision for the whole profile, so that no two nodes differ in scale. A largest stiffness
  // of 1.2e9 is shown as 1200 under the title with x 10^3, which is set further down on the same
  // flag.
  const bool mega = si && stiffnessLargest >= 900000000.0;
  for (int i = 0; i < n; ++i) {
    double v = 0.0;
    switch (quantity) {
      case 1: v = r.Deflection(lc)(i) * (si ? 1000.0 : 39.37008); break;
      case 2: v = r.Rotation(lc)(i) * 1000.0; break;
      case 3: v = r.BendingMoment(lc)(i) * units.MomentToDisplay; break;
      case 4: v = r.ShearForce(lc)(i) * units.ForceToDisplay; break;
      case 5: v = r.SoilReaction(lc)(i) * reaction; break;
      case 6: v = nodes.UltimateResistance(i) * reaction; break;
      case 7: v = nodes.EffectiveStress(i) * (si ? 1.0 : 20.885435); break;
      case 8:
        v = nodes.BendingStiffness(i) * (si ? (mega ? 0.000001 : 0.001) : 348.45456 * 0.001);
        break;
      default: v = nodes.AxialForce(i); break;  // as held, in either unit system
    }
    p.Values.push_back(static_cast<float>(v));
    p.Elevations.push_back(
        static_cast<float>((store.Site.PileTopLevel - store.NodeDepths(i)) * length));
    if (quantity == 5) {
      // The limits come from the load case's own results, not from `nodes` as in case 6, and are
      // mirrored about zero because the reaction can act either way.
      const float limit = static_cast<float>(r.UltimateResistance(lc)(i) * reaction);
      p.LimitLow.push_back(-limit);
      p.LimitHigh.push_back(limit);
    }
  }
  // Minimum and Maximum describe the result alone; the limits only widen M below. There is at
  // least one node, even with no elements.
  const auto [lo, hi] = std::minmax_element(p.Values.begin(), p.Values.end());
  p.Minimum = lo != p.Values.end() ? *lo : 0.0f;
  p.Maximum = hi != p.Values.end() ? *hi : 0.0f;
  double m = 0.0;
  for (float v : p.Values) m = std::max(m, static_cast<double>(std::fabs(v)));
  for (float v : p.LimitHigh) m = std::max(m, static_cast<double>(std::fabs(v)));
  // All zero: the values span -1 .. 1.
  p.M = m > 0.0 ? m : 1.0 / 1.5;
  const double w = 3.0 * p.M;
  // X0 and X1 work out at -1.125 M and 1.35 M, inside the range yet beyond the largest value on
  // either side. For M = 100 they are -112.5 and 135 in a range of -150 .. 150.
  p.X0 = -1.5 * p.M + 0.125 * w;
  p.X1 = 1.5 * p.M - 0.05 * w;
  p.Top = store.Site.PileTopLevel * length;
  p.Toe = (store.Site.PileTopLevel - SectionPileLength(store)) * length;
  p.ElevationTitle = si ? "Elevation (m)" : "Elevation (ft)";
  struct Row {
    const char* si;
    const char* english;
    int rgb, m1, m2;
  };
  // The rows stand in the order of the switch above and are picked by quantity - 1; a change to
  // one needs the same change to the other.
  const Row rows[9] = {
      {"Deflection (mm)", "Deflection (in)", Rgb(255, 102, 255), 13, 3},
      {"Rotation (Radian x 10^-3)", "Rotation (Radian x 10^-3)", Rgb(255, 128, 0), 15, 4},
      {"Bending Moment (kN.m)", "Bending Moment (ft-kips)", Rgb(89, 89, 255), 16, 5},
      {"Shear Force (kN)", "Shear Force (kips)", Rgb(0, 128, 0), 17, 31},
      {"Soil Reaction (kN/m)", "Soil Reaction (lbf/in)", Rgb(0, 128, 192), 18, 32},
      {"Ultimate Lateral Resistance (kN/m)", "Ultimate Lateral Resistance (lbf/in)",
       Rgb(202, 0, 202), 21, 33},
      {"Effective Vertical Stress (kPa)", "Effective Vertical Stress (lbf/ft^2)",
       Rgb(255, 128, 255), 19, 29},
      {"Bending Stiffness (MN.m^2)", "Bending Stiffness (kip.in^2 x 10^3)", Rgb(128, 128, 0), 20,
       30},
      {"Axial Force (kN)", "Axial Force (kips)", Rgb(0, 0, 0), 14, 3},
  };
  const Row& row = rows[quantity - 1];
  p.Title = si ? row.si : row.english;
  if (quantity == 8 && mega) p.Title = "Bending Stiffness (MN.m^2 x 10^3)";
  p.Rgb = row.rgb;
  p.Marker1 = row.m1;
  p.Marker2 = row.m2;
  return p;
}

}  // namespace quelmar
