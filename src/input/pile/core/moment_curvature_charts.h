#pragma once
// The three charts of a section's moment-curvature set: the pairs
// themselves, and the secant bending stiffness M/K along the curve against
// curvature and against moment, evaluated as the solver evaluates it.
#include <string>
#include <vector>

#include "model/model_store.h"
#include "model/unit_table.h"

namespace quelmar {

inline constexpr int kStiffnessTablePoints = 200;

// Curvature (1/m), moment (kN.m) and secant stiffness (kN.m²) at 200
// curvatures from 0.5 % of the largest stored curvature up to it. Empty
// when the set has no positive curvature (no curve to evaluate).
struct BendingStiffnessTable {
  std::vector<double> Curvature;
  std::vector<double> Moment;
  std::vector<double> Stiffness;
};
BendingStiffnessTable ComputeBendingStiffnessAtCurvature(const PileSection& section);

enum class MomentCurvatureChartKind {
  kMomentCurvature = 1,
  kStiffnessCurvature = 2,
  kStiffnessMoment = 3
};

// One chart: its series in display units, its texts and colours, and the
// axis ends. Drawable is false when the set gives nothing to scale the axes
// by (no pair, or no positive value on an axis); the picture is then left
// cleared.
struct MomentCurvatureChart {
  std::vector<double> X;
  std::vector<double> Y;
  std::string Title;
  std::string XLabel;
  std::string YLabel;
  std::string Note;
  int LineColour = 0;
  bool Markers = false;
  double XMax = 0.0;
  double YMax = 0.0;
  bool Drawable = false;
};
MomentCurvatureChart BuildMomentCurvatureChart(MomentCurvatureChartKind kind,
                                               const PileSection& section, int sectionNumber,
                                               const UnitTable& units);

}  // namespace quelmar
