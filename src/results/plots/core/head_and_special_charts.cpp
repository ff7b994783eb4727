/*
 * Prepares single-curve charts and grids for pile-head and special-analysis results: texts, axis
 * ranges, curve points, number formats and layout. Stiffness data start in the model store, become
 * vectors of terms, and an option number from 1 to 10 then picks which two vectors form x and y.
 * Chart kinds 1 to 10 and the option texts follow the same numbering, so the three have to be
 * changed together. What the head values mean depends on the pile-head condition, which is
 * therefore consulted before titles or terms are made. The functions keep no state between calls.
 */
#include "results/plots/core/head_and_special_charts.h"

#include <algorithm>
#include <cmath>

#include "kit/base/number_text.h"
#include "views/core/written_numbers.h"
#include "kit/base/trim_text.h"
#include "model/codes.h"
#include "model/unit_conversion.h"
#include "runs/pile_head_stiffness.h"

namespace quelmar {
namespace {

struct MinMax {
  float Min = 0.0f;
  float Max = 0.0f;
};

// The count is cut to the span's length, and an empty span or a count below 1 gives 0 and 0.
// Otherwise both ends start from the first value, not from 0, so 3, 5, 4 gives 3 and 5.
MinMax Extremes(std::span<const float> v, int n) {
  n = std::clamp(n, 0, static_cast<int>(v.size()));
  MinMax m{v.empty() || n == 0 ? 0.0f : v[0], v.empty() || n == 0 ? 0.0f : v[0]};
  for (int i = 0; i < n; ++i) {
    m.Min = std::min(m.Min, v[i]);
    m.Max = std::max(m.Max, v[i]);
  }
  return m;
}

// A secant stiffness as a magnitude: -50 over 0.01 gives 5000. A divisor below 1e-8 in magnitude
// gives 0 instead of a huge or infinite term.
double Quotient(double a, double b) { return std::fabs(b) < 1e-8 ? 0.0 : std::fabs(a / b); }

}  // namespace

// Deflection and rotation are tested separately, so a specified deflection can stand beside a
// bending moment. The bare units are returned too because the K23 and K32 titles build compound
// units from them.
PileHeadValueNames PileHeadValueNamesOf(int pileHeadCondition, const UnitTable& units) {
  const std::string L = units.LengthLabel.Trimmed();
  const std::string M = units.MomentLabel.Trimmed();
  PileHeadValueNames n;
  if (PileHeadDeflectionGiven(pileHeadCondition)) {
    n.Value = "Specified Ux (" + L + ")";
    n.ValueUnit = L;
  } else {
    n.ValueUnit = units.ForceLabel.Trimmed();
    n.Value = "Shear Force (" + n.ValueUnit + ")";
  }
  if (PileHeadRotationGiven(pileHeadCondition)) {
    n.Moment = "Specified Rot (rad)";
    n.MomentShort = "Spec. Rot (rad)";
    n.MomentUnit = "rad";
  } else {
    n.Moment = "Bending Moment (" + M + ")";
    n.MomentShort = "BM (" + M + ")";
    n.MomentUnit = M;
  }
  return n;
}

// Builds the full table of rows on each call and picks one by kind; a kind outside the table gives
// three empty texts.
ChartTexts PileHeadChartTexts(int kind, int loadCase, const UnitTable& units,
                              int pileHeadCondition) {
  const std::string L = units.LengthLabel.Trimmed();
  const std::string F = units.ForceLabel.Trimmed();
  const std::string FL = units.LineLoadLabel.Trimmed();
  const std::string MR = units.RotationalStiffnessLabel.Trimmed();
  const PileHeadValueNames head = PileHeadValueNamesOf(pileHeadCondition, units);
  const bool deflectionGiven = PileHeadDeflectionGiven(pileHeadCondition);
  const bool rotationGiven = PileHeadRotationGiven(pileHeadCondition);
  const std::string settlement = "Settlement (" + L + ")";
  const std::string deflection = "Deflection (" + L + ")";
  const std::string rotation = "Rotation (rad)";
  const std::string load = "Axial Load (" + F + ")";
  const std::string& shear = head.Value;
  const std::string& moment = head.Moment;
  const std::string k11 = "K11 (" + FL + ")";
  // Under a specified deflection the numerator is itself a length, so the unit becomes length over
  // length instead of force over length. K33 below follows the same rule with radians.
  const std::string k22 = "K22 (" + (deflectionGiven ? L + "/" + L : FL) + ")";
  const std::string k23 = "K23 (" + head.ValueUnit + "/rad)";
  const std::string k32 = "K32 (" + head.MomentUnit + "/" + L + ")";
  const std::string k33 = "K33 (" + (rotationGiven ? std::string("rad/rad") : MR) + ")";
  struct Row {
    const char* prefix;
    std::string x, y;
  };
  // The row's position is the kind less one. The last four rows plot the head values themselves
  // instead of a stiffness.
  const Row rows[kPileHeadChartKinds] = {
      {"K11 (Head Axial Load/Settlement) - Settlement for ", settlement, k11},
      {"K22 (Head Shear Force/Deflection) - Deflection for ", deflection, k22},
      {"K23 (Head Shear Force/Rotation) - Rotation for ", rotation, k23},
      {"K32 (Head Bending Moment/Deflection) - Deflection for ", deflection, k32},
      {"K33 (Head Bending Moment/Rotation) - Rotation for ", rotation, k33},
      {"K11 (Head Axial Load/Settlement) - Load for ", load, k11},
      {"K22 (Head Shear Force/Deflection) - Shear Force for ", shear, k22},
      {"K23 (Head Shear Force/Rotation) - Shear Force for ", shear, k23},
      {"K32 (Head Bending Moment/Deflection) - Bending Moment for ", moment, k32},
      {"K33 (Head Bending Moment/Rotation) - Bending Moment for ", moment, k33},
      {"Head Shear Force - Deflection for ", deflection, shear},
      {"Head Shear Force - Rotation for ", rotation, shear},
      {"Head Bending Moment - Deflection for ", deflection, moment},
      {"Head Bending Moment - Rotation for ", rotation, moment},
  };
  // Has to come before the lookup, since kind - 1 indexes the array directly.
  if (kind < 1 || kind > kPileHeadChartKinds) return {};
  const Row& r = rows[kind - 1];
  // The two-character field puts a blank before a single digit; trimming it keeps one space in
  // "Load Case 3".
  const std::string label =
      "Load Case " + std::string(TrimBlanks(IntegerToString(loadCase, "(I2)")));
  return {std::string(TrimBlanks(std::string(r.prefix) + label)), r.x, r.y};
}

ChartRange PileHeadChartRange(std::span<const float> x, std::span<const float> y, int n) {
  ChartRange r;
  if (n < 1) return r;
  const MinMax mx = Extremes(x, n);
  const MinMax my = Extremes(y, n);
  const float X = 1.05f * mx.Max;
  const float Y = 1.2f * my.Max;
  // Data from -2 to 10 give an axis from -2.4 to 10.5. When no value is above zero the axis ends
  // at 0, so the zero line stays in the picture.
  if (mx.Min < 0.0f) {
    r.XLow = 1.2f * mx.Min;
    r.XHigh = mx.Max > 0.0f ? X : 0.0f;
  } else {
    r.XHigh = X <= 1e-7f ? 1.0 : X;
  }
  if (my.Min < 0.0f) {
    r.YLow = 1.2f * my.Min;
    r.YHigh = my.Max > 0.0f ? Y : 0.0f;
  } else {
    // The floor is tested after the margin is added: a largest y of 0.08 gives 0.096 and an axis
    // to 1, while 0.09 gives 0.108 and keeps it.
    r.YHigh = Y <= 0.1f ? 1.0 : Y;
  }
  return r;
}

bool PileHeadTableCarriedOut(const ModelStore& store) {
  // The stored count is held to the permitted range before it drives a loop over increments, which
  // are numbered from 1.
  const int steps = std::clamp(store.Special.PileHeadStiffnessSteps, 0, kMaxSpecialSteps);
  for (int k = 1; k <= steps; ++k)
    if (store.SpecialResults.PileHeadStiffness.Status(k) != 0) return true;
  return false;
}

// The increment vectors grow together, and so do the three curve vectors. PileHeadStiffnessPoints
// relies on this, as it takes its loop length from one vector and indexes the others with it.
PileHeadStiffnessTerms ComputePileHeadStiffnessTerms(const ModelStore& store) {
  PileHeadStiffnessTerms t;
  // A table not carried out only empties the increment part; the K11 terms below come from another
  // curve and are still made.
  const int steps = PileHeadTableCarriedOut(store)
                        ? std::clamp(store.Special.PileHeadStiffnessSteps, 0, kMaxSpecialSteps)
                        : 0;
  const int condition = PileHeadStiffnessCondition(store);
  for (int k = 1; k <= steps; ++k) {
    const PileHeadStiffnessEntry e = PileHeadStiffnessDisplayValues(
        store.SpecialResults.PileHeadStiffness, k, condition, store.Options.UnitSystem);
    t.V.push_back(e.HeadShear);
    t.M.push_back(e.HeadMoment);
    t.Theta.push_back(e.HeadRotation);
    t.Delta.push_back(e.HeadDeflection);
    // Both operands are already in display units, so these four terms need no later conversion.
    t.K22.push_back(Quotient(e.HeadShear, e.HeadDeflection));
    t.K32.push_back(Quotient(e.HeadMoment, e.HeadDeflection));
    t.K23.push_back(Quotient(e.HeadShear, e.HeadRotation));
    t.K33.push_back(Quotient(e.HeadMoment, e.HeadRotation));
  }
  const LoadSettlementCurve& curve = store.SettlementCurve;
  const int points = std::clamp(curve.PointCount, 0, kMaxSettlementPoints);
  // Starts at the curve's second point: four points give entries for points 2, 3 and 4, and a
  // curve of one point or none gives nothing.
  for (int j = 1; j + 1 <= points; ++j) {
    const double q = curve.Load(j + 1);
    const double s = curve.Settlement(j + 1);
    t.Load.push_back(q);
    t.Settlement.push_back(s);
    // A zero settlement would divide by zero: such a point has no stiffness.
    t.K11.push_back(std::fabs(s) < 1e-8 ? 0.0 : q / s);
  }
  return t;
}

ChartPoints PileHeadStiffnessPoints(const PileHeadStiffnessTerms& t, int option,
                                    const UnitTable& units) {
  ChartPoints p;
  const auto add = [&p](double x, double y) {
    p.X.push_back(static_cast<float>(x));
    p.Y.push_back(static_cast<float>(y));
  };
  // Only the K11 options convert here, because their terms are held in SI. Applying factors to the
  // other options would convert them twice.
  if (option == 1 || option == 6) {
    const float lengthF = static_cast<float>(units.LengthToDisplay);
    const float forceF = static_cast<float>(units.ForceToDisplay);
    const float lineF = static_cast<float>(units.LineLoadToDisplay);
    for (std::size_t i = 0; i < t.K11.size(); ++i) {
      const float x = option == 1 ? static_cast<float>(std::fabs(t.Settlement[i])) * lengthF
                                  : static_cast<float>(std::fabs(t.Load[i])) * forceF;
      p.X.push_back(x);
      p.Y.push_back(static_cast<float>(t.K11[i]) * lineF);
    }
    return p;
  }
  for (std::size_t i = 0; i < t.V.size(); ++i) {
    switch (option) {
      case 2: add(std::fabs(t.Delta[i]), t.K22[i]); break;
      case 3: add(std::fabs(t.Theta[i]), t.K23[i]); break;
      case 4: add(std::fabs(t.Delta[i]), t.K32[i]); break;
      case 5: add(std::fabs(t.Theta[i]), t.K33[i]); break;
      case 7: add(std::fabs(t.V[i]), t.K22[i]); break;
      case 8: add(std::fabs(t.V[i]), t.K23[i]); break;
      case 9: add(std::fabs(t.M[i]), t.K32[i]); break;
      case 10: add(std::fabs(t.M[i]), t.K33[i]); break;
      // An unknown option leaves on the first pass, before a point is added, so the result is
      // empty.
      default: return p;
    }
  }
  return p;
}

// The number that opens each text is the option value PileHeadStiffnessPoints expects.
std::vector<std::string> PileHeadStiffnessOptionTexts() {
  return {"1. K11 (Head Axial Load/Head Settlement) - Settlement",
          "2. K22 (Head Shear Force/Deflection) - Deflection",
          "3. K23 (Head Shear Force/Rotation) - Rotation",
          "4. K32 (Head Bending Moment/Deflection) - Deflection",
          "5. K33 (Head Bending Moment/Rotation) - Rotation",
          "6. K11 (Head Axial Load/Head Settlement) - Load",
          "7. K22 (Head Shear Force/Deflection) - Shear Force",
          "8. K23 (Head Shear Force/Rotation) - Shear Force",
          "9. K32 (Head Bending Moment/Deflection) - Bending Moment",
          "10. K33 (Head Bending Moment/Rotation) - Bending Moment"};
}

namespace {

// The significant digits a written number shows: from its first digit that
// is not zero to its last, the exponent's not counted; none for asterisks.
int ShownSignificantDigits(std::string_view text) {
  int digits = 0;
  bool started = false;
  for (char c : text) {
    // Stopping at the exponent makes 6.0000E-04 count five digits, without its 04.
    if (c == 'E' || c == 'e' || c == '*') break;
    if (c < '0' || c > '9') continue;
    // Leading zeros are skipped but later ones count: 0.01230 shows four digits.
    if (c != '0') started = true;
    if (started) ++digits;
  }
  return digits;
}

// With "(F13.5)", 0.0006 reads 0.00060, which shows two digits, so it goes to the exponent form. A
// value written as asterisks shows none and goes there too.
std::string_view CellFormat(double value, std::string_view fixed) {
  if (value == 0.0 || ShownSignificantDigits(IDoubleToString(value, fixed)) >= 4) return fixed;
  return kPileHeadSmallValue;
}

}  // namespace

PileHeadRowFormats PileHeadRowFormatsOf(double x, double y) {
  constexpr std::string_view kFirst = "(F13.5)", kSecond = "(F13.3)";
  const std::string_view first = CellFormat(x, kFirst);
  // Compares the written texts, not the doubles, so values that differ only beyond five
  // significant digits count as the same. For 0.01235 beside -0.01235 both cells take "(F13.5)",
  // where the second alone would show just 0.012 and turn to the exponent form.
  const bool shownTwice = x != 0.0 && IDoubleToString(std::fabs(x), kPileHeadSmallValue) ==
                                          IDoubleToString(std::fabs(y), kPileHeadSmallValue);
  return {first, shownTwice ? first : CellFormat(y, kSecond)};
}

std::string StiffnessGridCell(float value, int column) {
  const char* format = column == 1 ? "(F13.5)" : "(F13.3)";
  // The format is passed to the sign step as well, because whether a value is written as zero
  // depends on its decimals: 0.0004 reads 0.000 in column 2 but 0.00040 in column 1.
  return IDoubleToString(UnsignedIfWrittenZero(value, format), format);
}

// Unit system 1 gives metres and kilonewtons, any other value feet and kips. The choice matters
// only for the pushover chart, and a chart number not matched gets the pile-length texts.
SpecialChartTexts SpecialAnalysisChartTexts(int chart, int choice, int unitSystem) {
  const bool si = unitSystem == 1;
  const std::string ux = si ? "(m)" : "(ft)";
  SpecialChartTexts t;
  if (chart == kStrengthReductionChart) {
    t.Title = "Max Deflection, Ux - Reduction Factor";
    t.XTitle = "Reduction Factor";
    t.YTitle = "Max Ux " + ux;
  } else if (chart == kPushoverChart && choice == 2) {
    t.Title = "Max Bending Moment, BM - Top Deflection";
    t.XTitle = "Top Deflection, Ux " + ux;
    t.YTitle = si ? "Max BM (kN.m)" : "Max BM (kip.ft)";
    t.YDecimals = 0;
  } else if (chart == kPushoverChart && choice == 3) {
    t.Title = "Max Shear Force, SF - Top Deflection";
    t.XTitle = "Top Deflection, Ux " + ux;
    t.YTitle = si ? "Max SF (kN)" : "Max SF (kip)";
    t.YDecimals = 0;
  } else if (chart == kPushoverChart) {
    // Takes every pushover choice other than 2 and 3, so it has to stand after those two branches.
    t.Title = "Top Deflection - Load Factor";
    t.XTitle = "Load Factor";
    t.YTitle = "Top Deflection, Ux " + ux;
  } else {
    t.Title = "Max Deflection, Ux - Pile Length";
    t.XTitle = "Pile Length " + ux;
    t.YTitle = "Max Ux " + ux;
    t.XDecimals = 1;
  }
  return t;
}

ChartRange SpecialAnalysisChartRange(std::span<const float> x, std::span<const float> y, int n) {
  ChartRange r;
  if (n < 1) return r;
  const MinMax mx = Extremes(x, n);
  const MinMax my = Extremes(y, n);
  // The margin uses the magnitude so that it widens the range outward for negative ends too: -10
  // to 20 becomes -10.5 to 21.
  r.XLow = mx.Min - 0.05f * std::fabs(mx.Min);
  r.XHigh = mx.Max + 0.05f * std::fabs(mx.Max);
  if (my.Min < 0.0f) {
    r.YLow = 1.2f * my.Min;
    r.YHigh = my.Max > 0.0f ? 1.2f * my.Max : 0.0f;
  } else {
    r.YLow = 0.0;
    r.YHigh = 1.2f * my.Max;
  }
  return r;
}

OneCurveLayout LayOutOneCurveChart(int titleChars, int yLabelChars, int lastXLabelChars,
                                   double lastXTick, double heightOverWidth) {
  // Glyphs are stretched to the cell's average width; words run a little
  // wider than that average, digits more.
  constexpr double kWordGlyphs = 1.15, kDigitGlyphs = 1.3;
  constexpr double kTitleW = 0.01575, kTitleH = 0.058275, kNumberW = 0.015;
  // The chart layer's gap before the numbers (plus half a cell) and ours
  // between neighbouring texts.
  constexpr double kNumberOffset = 0.005 + 0.5 * kNumberW, kGap = 0.01;
  OneCurveLayout l;
  const double yNumbers = std::max(yLabelChars, 0) * kNumberW * kDigitGlyphs;
  // The y title is turned, so its height lies across the picture and is converted from a share of
  // the height to a share of the width.
  const double yTitleHalf = 0.5 * kTitleH * std::max(heightOverWidth, 0.0);
  // The title's centre stands at 0.3 of the edge, leaving 0.7 of it for half the title, the gap,
  // the numbers and their offset. Seven digits in a square picture need 0.188 / 0.7, so the edge
  // moves to about 0.269. The second term keeps the title's outer half inside the picture.
  l.X1 = std::max(
      {l.X1, (kNumberOffset + yNumbers + yTitleHalf + kGap) / 0.7, (yTitleHalf + kGap / 2) / 0.3});
  const double xHalf = 0.5 * std::max(lastXLabelChars, 0) * kNumberW * kDigitGlyphs;
  // Needs the final left edge, so it follows that step; the test on the tick also guards the
  // division. With the left edge at 0.125, a last tick at 1 and four characters, the right edge
  // moves from 0.975 to 0.956.
  if (lastXTick > 0.0 && l.X1 + lastXTick * (l.X2 - l.X1) + xHalf > 1.0 - kGap / 2)
    l.X2 = l.X1 + (1.0 - kGap / 2 - xHalf - l.X1) / lastXTick;
  const double centre = (l.X1 + l.X2) / 2.0;
  // The nearer picture edge limits a centred title. At the design's centre of 0.55 the room is
  // 0.89, so 60 characters, about 1.087 wide, get a factor near 0.82.
  const double room = 2.0 * (std::min(centre, 1.0 - centre) - kGap / 2);
  const double title = std::max(titleChars, 0) * kTitleW * kWordGlyphs;
  if (title > room) l.TitleFactor = room / title;
  return l;
}

}  // namespace quelmar
