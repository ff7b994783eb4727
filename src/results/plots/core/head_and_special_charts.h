#pragma once
// The single-curve charts of the pile head and of the special analyses:
// their titles, ranges and decimals; the secant stiffness terms of the pile
// head and the chart points of the ten equivalent-stiffness options.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/model_store.h"
#include "model/unit_table.h"

namespace quelmar {

struct ChartTexts {
  std::string Title;  // UTF-8
  std::string XTitle;
  std::string YTitle;
};

// Axis ranges in plot units.
struct ChartRange {
  double XLow = 0.0, XHigh = 1.0;
  double YLow = 0.0, YHigh = 1.0;
};

// --- Pile-head chart (kinds 1..14) ---------------------------------------------------

inline constexpr int kPileHeadChartKinds = 14;

// The exponent form the pile-head grids write a value in that their
// columns' decimals would show as a zero (a specified rotation of 0.0002
// rad is no "0.000").
inline constexpr std::string_view kPileHeadSmallValue = "(ES13.4)";

// The formats of one row of a pile-head grid, its first column's fixed
// decimals "(F13.5)" and its second's "(F13.3)": each value with its
// column's decimals where they show at least four significant digits
// (0.01235, 12.346), else in the exponent form (6.0000E-04, 1.7637E-03); a
// zero stays fixed. A value the row shows twice (a specified displacement
// beside the displacement it gave, whatever its sign) takes the first
// column's format in both cells, so that it reads the same way both times.
struct PileHeadRowFormats {
  std::string_view X, Y;
};
PileHeadRowFormats PileHeadRowFormatsOf(double x, double y);

// What the head value and moment of the stiffness table are under the
// pile-head condition the table was made under: a shear force, or a
// specified deflection under conditions 4 and 5; a bending moment, or a
// specified rotation under condition 5. Under an unknown condition (0) a
// shear force and a moment, as the project file holds them. Titles and
// units in the current unit labels.
struct PileHeadValueNames {
  std::string Value;        // "Shear Force (kN)", "Specified Ux (m)"
  std::string Moment;       // "Bending Moment (kN.m)", "Specified Rot (rad)"
  std::string MomentShort;  // "BM (kN.m)", "Spec. Rot (rad)": the pile-head results grid
  std::string ValueUnit;    // "kN", "m"
  std::string MomentUnit;   // "kN.m", "rad"
};
PileHeadValueNames PileHeadValueNamesOf(int pileHeadCondition, const UnitTable& units);

// The title names the load case given; axis titles in the current labels,
// naming the head values as what they are under the condition.
ChartTexts PileHeadChartTexts(int kind, int loadCase, const UnitTable& units,
                              int pileHeadCondition = 0);
// 0 .. 1.05 max x and 0 .. 1.2 max y with the floors (x at most 1e-7 or
// y at most 0.1 give 1); negative data reach 1.2 x their smallest value.
ChartRange PileHeadChartRange(std::span<const float> x, std::span<const float> y, int n);

// Where a one-curve chart's plot area and main title stand. The design's
// plot area runs from 0.125 to 0.975 of the picture and its texts are sized
// as fractions of it, so a long title, or y numbers of six or seven digits
// beside the turned y title, would run off the picture or into each other.
// The left edge moves right until the widest y number fits between the y
// title (which the chart layer puts at 0.3 of that edge) and the axis; the
// right edge moves left when the last x number would pass the picture's
// edge; the title's font shrinks when the title is wider than the room
// round its centre. What fits keeps the design's place and size.
struct OneCurveLayout {
  double X1 = 0.125, X2 = 0.975;
  double TitleFactor = 1.0;
};
// titleChars: the main title's length; yLabelChars: the widest y number;
// lastXLabelChars, lastXTick: the x number of the highest tick and that
// tick as a share of the x range (0..1); heightOverWidth: of the picture.
OneCurveLayout LayOutOneCurveChart(int titleChars, int yLabelChars, int lastXLabelChars,
                                   double lastXTick, double heightOverWidth);

// --- Equivalent pile-head stiffness ---------------------------------------------------

// Terms in the current display units: the step values from the stored SI
// table, each head value converted as what it is under the table's
// condition; K11 from the load-settlement curve.
struct PileHeadStiffnessTerms {
  std::vector<double> V, M, Theta, Delta;  // N increments
  std::vector<double> K22, K23, K32, K33;
  std::vector<double> Load, Settlement;  // curve points 2..P, SI
  std::vector<double> K11;               // P - 1 entries, SI (kN/m)
};
// Terms of displacements below 1e-8 in magnitude are 0. A table that was
// not carried out (PileHeadTableCarriedOut) gives no increment's terms.
PileHeadStiffnessTerms ComputePileHeadStiffnessTerms(const ModelStore& store);
// Whether the pile-head stiffness table holds an analysis: some increment
// has a status. No increment at all (a count of 0), or none with a status
// (the analysis refused or switched off in the last run, a project opened
// or made without one), is a table not carried out: it has no rows.
bool PileHeadTableCarriedOut(const ModelStore& store);
struct ChartPoints {
  std::vector<float> X;
  std::vector<float> Y;
  int N() const { return static_cast<int>(X.size()); }
};
ChartPoints PileHeadStiffnessPoints(const PileHeadStiffnessTerms& terms, int option,
                                    const UnitTable& units);
// "1. K11 (Head Axial Load/Head Settlement) - Settlement" ...
std::vector<std::string> PileHeadStiffnessOptionTexts();
// Grid 1522: the headings of columns 1 and 2 are the chart's axis titles.
std::string StiffnessGridCell(float value, int column);  // "(F13.5)" / "(F13.3)"

// --- Special-analysis charts ------------------------------------------------------------

enum SpecialChartKind {
  kStrengthReductionChart = 1,
  kPushoverChart = 2,
  kLengthVariationChart = 3
};
struct SpecialChartTexts : ChartTexts {
  int XDecimals = 2;
  int YDecimals = 3;
};
SpecialChartTexts SpecialAnalysisChartTexts(int chart, int choice, int unitSystem);
// x from min - 5 % |min| to max + 5 % |max|; y from 0 to 1.2 max, reaching
// 1.2 x the smallest value when there are negatives.
ChartRange SpecialAnalysisChartRange(std::span<const float> x, std::span<const float> y, int n);

}  // namespace quelmar
