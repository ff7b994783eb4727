/*
 * Gathers the curves of one result quantity for several load cases and prepares their axis levels,
 * titles, clipping and extreme marks. Curves are stored in a fixed order: ticked load cases, then
 * the two resistance limits when soil reaction is charted, then the user's own series.
 * LoadCaseCurves and BaseCurves mark the borders between these groups, and
 * MultipleLoadCaseExtremes uses them to tell limits from results, so both must be set before it
 * runs.
 */
#include "results/plots/core/multiple_load_case_curves.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "kit/base/number_text.h"
#include "kit/base/trim_text.h"
#include "results/plots/core/result_quantity.h"
#include "views/core/written_numbers.h"

namespace quelmar {
namespace {

// Gives exactly 35 bytes: longer labels are cut, shorter ones filled with blanks.
std::string Padded35(std::string_view text) {
  std::string s(text.substr(0, std::min<std::size_t>(text.size(), 35)));
  s.resize(35, ' ');
  return s;
}

// The first and third bytes are full and the green byte between them is zero, so the colour is the
// same whichever end red is stored at.
constexpr int kMagenta = 255 + 65536 * 255;

}  // namespace

// Brings values to the scale the axis title names: an SI deflection of 0.015 m becomes 15 mm, and
// stiffnesses are divided by 1000 to match "x10^3". A change here needs the same change in
// MultipleChartValueTitle.
float MultipleLoadCaseFactor(int quantity, int unitSystem) {
  if (quantity == kQuantityDeflection) return unitSystem == 1 ? 1000.0f : 1.0f;
  if (quantity == kQuantityRotation) return 1000.0f;
  if (quantity == kQuantitySpringStiffness || quantity == kQuantityBendingStiffness) return 0.001f;
  return 1.0f;
}

MultipleLoadCaseCurveSet BuildMultipleLoadCaseCurves(const ModelStore& store,
                                                     const UnitTable& units,
                                                     std::span<const MultipleLoadCaseRow> rows,
                                                     int quantity, const UserDataSeries& user) {
  MultipleLoadCaseCurveSet set;
  // There is one more node than elements, so 100 elements give 101 rows. The lower bound keeps at
  // least one row.
  const int n = std::clamp(store.Options.PileElementCount + 1, 1, kMaxNodes);
  set.Rows = n;
  const int loadCases =
      std::min({static_cast<int>(rows.size()), store.LoadCases.Count, kMaxLoadCases});
  const float factor = MultipleLoadCaseFactor(quantity, store.Options.UnitSystem);
  // Scales by the charted quantity's factor, not by that of q. The two differ only for the limit
  // curves, where both factors are 1.
  const auto profileCurve = [&](int loadCase, int q) {
    MultipleLoadCaseCurve c;
    c.Values.assign(n, 0.0f);
    c.Depths.assign(n, 0.0f);
    ExtractResultProfile(store, units, c.Values, c.Depths, n, loadCase, q);
    for (float& v : c.Values) v *= factor;
    c.PointCount = n;
    return c;
  };
  for (int r = 1; r <= loadCases; ++r) {
    if (rows[r - 1].Ticked != 1) continue;
    MultipleLoadCaseCurve c = profileCurve(r, quantity);
    c.Label = Padded35(rows[r - 1].Label);
    // Styles go by load case number, not by position among the drawn curves, so unticking one case
    // leaves the others' colours as they were.
    c.Colour = store.LineStyles.Colour(r);
    c.LineType = store.LineStyles.LineType(r);
    c.Thickness = store.LineStyles.Thickness(r);
    set.Curves.push_back(std::move(c));
  }
  // Counted before the limits are appended, so that they are not taken for load cases.
  set.LoadCaseCurves = static_cast<int>(set.Curves.size());
  if (quantity == kQuantitySoilReaction) {
    // The ultimate resistance of load case 1 either side: "(+)" is its negative.
    for (int side = 0; side < 2; ++side) {
      MultipleLoadCaseCurve c = profileCurve(1, kQuantityUltimateResistance);
      if (side == 0)
        for (float& v : c.Values) v = -v;
      c.Label = Padded35(side == 0 ? "Pu Limit (+)" : "Pu Limit (-)");
      c.Colour = kMagenta;
      c.LineType = 0;
      c.Thickness = 1;
      set.Curves.push_back(std::move(c));
    }
  }
  set.BaseCurves = static_cast<int>(set.Curves.size());
  // With no load case ticked and no limits, the user's series are left out as well and the
  // extremes are not computed.
  if (set.BaseCurves < 1) return set;
  for (const UserDataSet& series : user.Sets) {
    if (series.Include != 1) continue;
    MultipleLoadCaseCurve c;
    c.Values.assign(n, 0.0f);
    c.Depths.assign(n, 0.0f);
    // The arrays keep n entries whatever the series holds; PointCount says how many were filled,
    // and the rest stay zero.
    const int m = std::clamp(std::min({series.PointCount, n, kMaxUserDataPoints}), 0, n);
    for (int i = 0; i < m; ++i) {
      // User values are taken as they stand, without the display factor.
      c.Values[i] = static_cast<float>(series.Value[i]);
      c.Depths[i] = static_cast<float>(series.Depth[i]);
    }
    c.PointCount = m;
    c.Label = Padded35(series.Name.View());
    c.Colour = series.Colour;
    // Series line types are one higher than curve line types: 1 becomes 0, the type the limits
    // also use.
    c.LineType = series.LineType - 1;
    c.Thickness = series.Thickness;
    set.Curves.push_back(std::move(c));
  }
  MultipleLoadCaseExtremes(set, set.Minimum, set.Maximum);
  return set;
}

void MultipleLoadCaseExtremes(const MultipleLoadCaseCurveSet& set, float& minimum, float& maximum) {
  // If no point is counted these starting values remain, leaving the minimum above the maximum.
  minimum = std::numeric_limits<float>::max();
  maximum = -std::numeric_limits<float>::max();
  // The limit curves are a bound, not a result: they count only when
  // nothing else is drawn.
  const int curves = static_cast<int>(set.Curves.size());
  // With soil reaction and no case ticked, two limits alone are counted; adding one user series
  // makes three curves against two base curves, and the limits drop out.
  const bool onlyLimits = set.LoadCaseCurves == 0 && curves == set.BaseCurves;
  for (int k = 0; k < curves; ++k) {
    if (!onlyLimits && k >= set.LoadCaseCurves && k < set.BaseCurves) continue;
    const MultipleLoadCaseCurve& c = set.Curves[k];
    // Stops at the filled points, so the zero tail of a short user series cannot pull the range to
    // 0.
    const int m = std::min(c.PointCount, static_cast<int>(c.Values.size()));
    for (int i = 0; i < m; ++i) {
      minimum = std::min(minimum, c.Values[i]);
      maximum = std::max(maximum, c.Values[i]);
    }
  }
}

std::array<float, 7> MultipleChartLevels(const ResultAxisLevelTable& levels, int quantity,
                                         int unitSystem) {
  std::array<float, 7> l{};
  if (quantity < 1 || quantity > kResultQuantityCount) return l;
  const bool thousand =
      quantity == kQuantityRotation || (quantity == kQuantityDeflection && unitSystem == 1);
  for (int k = 0; k < 7; ++k) {
    // The table counts quantities and levels from 1, the result from 0.
    const double v = levels(0)(quantity, k + 1);
    l[k] = static_cast<float>(thousand ? v * 1000.0 : v);
  }
  // Sorting puts the lowest level first and the highest last, whatever order the table holds them
  // in.
  std::sort(l.begin(), l.end());
  return l;
}

std::string MultipleChartValueTitle(int quantity, int unitSystem) {
  const bool si = unitSystem == 1;
  switch (quantity) {
    case 1: return si ? "Deflection (mm)" : "Deflection (ft)";
    case 2: return "Rotation x 10^-3";
    case 3: return si ? "Bending Moment (kN.m)" : "Bending Moment (kip.ft)";
    case 4: return si ? "Shear Force (kN)" : "Shear Force (kip)";
    case 5: return si ? "Soil Reaction (kN/m)" : "Soil Reaction (kip/ft)";
    case 6:
      return si ? "Ultimate Lateral Resistance (kN/m)" : "Ultimate Lateral Resistance (kip/ft)";
    case 7: return si ? "Spring Stiffness (x10^3 kN/m/m)" : "Spring Stiffness (x10^3 kip/ft/ft)";
    case 8:
      return si ? "Bending Stiffness (x10^3 kN.m\u00b2)" : "Bending Stiffness (x10^3 kip.ft\u00b2)";
    case 9: return si ? "Total Vertical Stress (kPa)" : "Total Vertical Stress (lbf/ft\u00b2)";
    case 10:
      return si ? "Effective Vertical Stress (kPa)" : "Effective Vertical Stress (lbf/ft\u00b2)";
    case 11: return si ? "Water Pressure (kPa)" : "Water Pressure (lbf/ft\u00b2)";
    default: return {};
  }
}

std::string MultipleChartTitle(float minimum, float maximum) {
  return "[Min: " + WrittenNumber(minimum, "(F13.3)") +
         "  Max: " + WrittenNumber(maximum, "(F13.3)") + "]";
}

// Values outside the band are replaced, not removed, so each index still matches its depth. The
// negated test also catches NaN, which fails both comparisons.
std::vector<float> ClipToLevels(std::span<const float> values, int m, float low, float high) {
  m = std::clamp(m, 0, static_cast<int>(values.size()));
  std::vector<float> out(values.begin(), values.begin() + m);
  for (float& v : out)
    if (!(v >= low && v <= high)) v = 1.0e36f;
  return out;
}

// Returns positions, not values, so the caller can look up the depth too. Strict comparisons keep
// the first of equal extremes, and nothing inside the band gives no marks.
std::optional<CurveExtremeMarks> CurveExtremes(std::span<const float> values, int m, float low,
                                               float high) {
  m = std::clamp(m, 0, static_cast<int>(values.size()));
  CurveExtremeMarks marks;
  for (int i = 0; i < m; ++i) {
    const float v = values[i];
    if (!(v >= low && v <= high)) continue;
    if (marks.MaxIndex < 0 || v > values[marks.MaxIndex]) marks.MaxIndex = i;
    if (marks.MinIndex < 0 || v < values[marks.MinIndex]) marks.MinIndex = i;
  }
  // The first accepted value sets both indices, so testing one is enough.
  if (marks.MaxIndex < 0) return std::nullopt;
  return marks;
}

std::string ExtremeMarkText(float value) {
  // "(G15.5E2)" writes five digits plainly from 0.1 up to 100000; below 0.1
  // the same five digits are written plainly too (0.099773, not
  // 0.99773E-01) down to 0.0001, so that marks side by side read alike.
  // Smaller, a value that is not zero takes the exponent form the headings
  // give a small extreme ("(ES15.2)"): the mark reads as the heading does,
  // never as a zero.
  const double a = std::fabs(static_cast<double>(value));
  if (a >= 1.0e-4 && a < 0.1) {
    // Each further zero after the point adds a decimal to keep five digits: 0.0025 has a floored
    // logarithm of -3, so seven decimals give 0.0025000.
    const int decimals = 4 - static_cast<int>(std::floor(std::log10(a)));
    return WrittenNumber(value, "(F15." + std::to_string(decimals) + ")");
  }
  if (a > 0.0 && a < 1.0e-4) return WrittenNumber(value, kSmallExtremeFormat);
  return WrittenNumber(value, "(G15.5E2)");
}

}  // namespace quelmar
