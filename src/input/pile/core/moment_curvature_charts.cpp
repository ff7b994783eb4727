/*
 * Computes the secant stiffness table of a section and builds chart data from it or from the
 * stored pairs. BuildMomentCurvatureChart plots the pairs directly for the moment-curvature chart
 * and calls ComputeBendingStiffnessAtCurvature for the two stiffness charts. Evaluation runs in
 * stored units, and display factors are applied as the series are filled. Axis ends are scaled
 * last, from the finished series, and decide whether the chart can be drawn.
 */
#include "input/pile/core/moment_curvature_charts.h"

#include <algorithm>
#include <cmath>

#include "input/pile/core/bending_stiffness_form.h"
#include "solver/spring_forces.h"

namespace quelmar {

namespace {

// Packs red into the lowest byte and blue into the third, so Rgb(255, 0, 255) is 255 + 255 * 65536
// = 16711935. Each part has to stay within 0..255 or it spills into the next one.
constexpr int Rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }

// The first element is taken whatever its sign, so {-3, -1} gives -1 rather than 0; an empty
// vector gives 0. A NaN in first place stays, because no later value compares greater than it.
double LargestOf(const std::vector<double>& v) {
  double m = 0.0;
  bool any = false;
  for (double x : v)
    if (!any || x > m) {
      m = x;
      any = true;
    }
  return m;
}

}  // namespace

BendingStiffnessTable ComputeBendingStiffnessAtCurvature(const PileSection& s) {
  BendingStiffnessTable table;
  const int n = std::clamp(s.MomentCurvaturePairCount, 0, kMaxMomentCurvaturePairs);
  if (n < 1) return table;
  std::vector<double> k(static_cast<std::size_t>(n)), m(static_cast<std::size_t>(n));
  for (int j = 1; j <= n; ++j) {
    k[static_cast<std::size_t>(j - 1)] = s.MomentCurvatureCurvature(j);
    m[static_cast<std::size_t>(j - 1)] = s.MomentCurvatureMoment(j);
  }
  const double kMax = LargestOf(k);
  // The negated test also catches a NaN maximum, and the second one an infinite maximum, which
  // would make the step useless.
  if (!(kMax > 0.0) || !std::isfinite(kMax)) return table;
  const double step = 0.005 * kMax;
  // Starting at 1 leaves out zero curvature, where moment over curvature has no value. With a
  // largest curvature of 0.02 the step is 0.0001, the first point lies at 0.0001 and the 200th at
  // 0.02.
  for (int i = 1; i <= kStiffnessTablePoints; ++i) {
    const double at = i * step;
    double value = 0.0, secant = 0.0;
    InterpolateCurveSecant(n, k, m, at, value, secant);
    table.Curvature.push_back(at);
    table.Moment.push_back(value);
    // The floor of 1e-9 keeps the divisor away from zero when the curvatures are extremely small.
    table.Stiffness.push_back(value / std::max(at, 1e-9));
  }
  return table;
}

MomentCurvatureChart BuildMomentCurvatureChart(MomentCurvatureChartKind kind, const PileSection& s,
                                               int sectionNumber, const UnitTable& units) {
  MomentCurvatureChart chart;
  const std::string number = SectionNumberText(sectionNumber);
  const std::string curvatureLabel = "Curvature (1/" + KitUnit(units.LengthLabel) + ")";
  const std::string momentLabel = "Bending Moment (" + KitUnit(units.MomentLabel) + ")";
  const std::string stiffnessLabel =
      "Bending Stiffness (" + KitUnit(units.BendingStiffnessLabel) + ")";
  switch (kind) {
    case MomentCurvatureChartKind::kMomentCurvature: {
      const int n = std::clamp(s.MomentCurvaturePairCount, 0, kMaxMomentCurvaturePairs);
      for (int j = 1; j <= n; ++j) {
        chart.X.push_back(s.MomentCurvatureCurvature(j) * units.CurvatureToDisplay);
        chart.Y.push_back(s.MomentCurvatureMoment(j) * units.MomentToDisplay);
      }
      chart.Title = "Bending Moment vs Curvature for Pile Section No " + number;
      chart.XLabel = curvatureLabel;
      chart.YLabel = momentLabel;
      chart.LineColour = Rgb(0, 0, 255);
      // Markers show the entered pairs; the stiffness charts leave them off, since their points
      // are computed.
      chart.Markers = true;
      chart.Note =
          "This plot presents the relationship between bending moment and curvature for the input pile section.";
      break;
    }
    case MomentCurvatureChartKind::kStiffnessCurvature:
    // Both stiffness charts share the table and the Y series; they differ in the X series, texts
    // and line colour.
    case MomentCurvatureChartKind::kStiffnessMoment: {
      const BendingStiffnessTable table = ComputeBendingStiffnessAtCurvature(s);
      const bool byCurvature = kind == MomentCurvatureChartKind::kStiffnessCurvature;
      for (std::size_t i = 0; i < table.Curvature.size(); ++i) {
        chart.X.push_back(byCurvature ? table.Curvature[i] * units.CurvatureToDisplay
                                      : table.Moment[i] * units.MomentToDisplay);
        chart.Y.push_back(table.Stiffness[i] * units.BendingStiffnessToDisplay);
      }
      if (byCurvature) {
        chart.Title = "Bending Stiffness vs Curvature for Pile Section No " + number;
        chart.XLabel = curvatureLabel;
        chart.LineColour = Rgb(255, 0, 255);
        chart.Note =
            "This plot presents the relationship between bending stiffness and curvature for the input pile "
            "section.";
      } else {
        chart.Title = "Bending Stiffness vs Bending Moment for Pile Section No " + number;
        chart.XLabel = momentLabel;
        chart.LineColour = Rgb(128, 0, 255);
        chart.Note =
            "This plot presents the relationship between bending stiffness and bending moment for the input "
            "pile section.";
      }
      chart.YLabel = stiffnessLabel;
      break;
    }
  }
  if (!chart.X.empty()) {
    // Leaves headroom beyond the data: a largest X of 0.02 ends the axis at 0.021, and a largest Y
    // of 500 ends it at 600. An empty series skips this and keeps Drawable false.
    chart.XMax = 1.05 * LargestOf(chart.X);
    chart.YMax = 1.2 * LargestOf(chart.Y);
    chart.Drawable = chart.XMax > 0.0 && chart.YMax > 0.0 && std::isfinite(chart.XMax) &&
                     std::isfinite(chart.YMax);
  }
  return chart;
}

}  // namespace quelmar
