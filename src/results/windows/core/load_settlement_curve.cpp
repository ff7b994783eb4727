/*
 * Prepares the axial load-settlement chart in two stages. DisplayLoadSettlementOf converts the
 * stored curve to display units, the form in which LoadSettlementCurveChartOf takes its loads and
 * settlements. The latter picks the load scale, collects points and ranges, and writes the titles
 * and capacity lines. The two resistances arrive in kN and are converted there, so they must not
 * be converted beforehand.
 */
#include "results/windows/core/load_settlement_curve.h"

#include <algorithm>
#include <cmath>

#include "kit/base/number_text.h"

namespace quelmar {

namespace {

// Removes blanks at the end only; a text of nothing but blanks becomes empty.
std::string Trailing(std::string s) {
  const auto last = s.find_last_not_of(' ');
  s.erase(last == std::string::npos ? 0 : last + 1);
  return s;
}

}  // namespace

LoadSettlementCurveChart LoadSettlementCurveChartOf(std::span<const double> loads,
                                                    std::span<const double> settlements, int n,
                                                    double shaftKn, double endBearingKn,
                                                    const UnitTable& units) {
  LoadSettlementCurveChart c;
  n = std::clamp(n, 0, static_cast<int>(std::min(loads.size(), settlements.size())));
  double largest = n > 0 ? loads[0] : 0.0;
  for (int i = 0; i < n; ++i) largest = std::max(largest, loads[static_cast<std::size_t>(i)]);
  // Decided from the largest load before any point is made, so that all points share one scale. A
  // largest load of 12000 is plotted as 12, with the axis ending at 12.6.
  c.Thousands = n > 0 && largest >= 10000.0;
  float xMax = 0.0f, yMax = 0.0f;
  for (int i = 0; i < n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const float x = static_cast<float>(c.Thousands ? loads[k] * 0.001 : loads[k]);
    const float y = static_cast<float>(std::fabs(settlements[k]));
    c.X.push_back(x);
    c.Y.push_back(y);
    xMax = i == 0 ? x : std::max(xMax, x);
    yMax = i == 0 ? y : std::max(yMax, y);
  }
  c.XHigh = 1.05f * xMax;
  c.YLow = 1.2f * yMax;
  const std::string force = units.ForceLabel.Trimmed();
  c.LoadTitle = c.Thousands ? "Axial Load at Pile Head (x 10^3 " + force + ")"
                            : "Axial Load at Pile Head (" + force + ")";
  c.SettlementTitle = "Settlement (" + units.LengthLabel.Trimmed() + ")";
  const float shaft = static_cast<float>(shaftKn * units.ForceToDisplay);
  const float end = static_cast<float>(endBearingKn * units.ForceToDisplay);
  // The capacities stay in plain force units even when the loads are shown in thousands, and their
  // label names the unit without the factor.
  const float total = shaft + end;
  c.Capacity = {
      Trailing("Ultimate Shaft Resistance (" + force +
               ")             = " + IRealToString(shaft, "(F15.2)")),
      Trailing("Ultimate End Bearing Resistance (" + force +
               ")  = " + IRealToString(end, "(F15.2)")),
      Trailing("Ultimate Axial Pile Capacity (" + force +
               ")           = " + IRealToString(total, "(F15.2)")),
  };
  return c;
}

DisplayLoadSettlement DisplayLoadSettlementOf(const ModelStore& store, const UnitTable& units) {
  DisplayLoadSettlement d;
  const LoadSettlementCurve& curve = store.SettlementCurve;
  // The stored curve counts its points from 1. The clamp keeps a damaged count within the table.
  for (int i = 1; i <= std::clamp(curve.PointCount, 0, kMaxSettlementPoints); ++i) {
    d.Loads.push_back(curve.Load(i) * units.ForceToDisplay);
    d.Settlements.push_back(curve.Settlement(i) * units.LengthToDisplay);
  }
  return d;
}

}  // namespace quelmar
