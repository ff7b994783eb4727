/*
 * Prepares the numbers and texts for the results picture: its vertical frame, the layer
 * descriptions, the diagrams, the status line and the pile and load boxes. Each function reads the
 * store or the values passed in and keeps no state of its own. ResultsViewDiagram feeds
 * ResultsViewStatusText, which expects the deflection diagram, since it names its extremes as
 * displacements. Unit system 1 is SI, any other is English, and some texts go on from the display
 * units to mm, inches or lbf.
 */
#include "results/windows/core/results_view.h"

#include <algorithm>
#include <cmath>

#include "kit/base/number_text.h"
#include "kit/base/trim_text.h"
#include "results/plots/core/profile_chart_layout.h"
#include "views/core/ground_profile_texts.h"
#include "views/core/written_numbers.h"

namespace quelmar {

namespace {

// The p-y model that is described by its stiffness Kh and the increase of Kh, not by a soil
// strength.
constexpr int kElasticSubgrade = 21;
constexpr char kBreak = '\r';
constexpr char kTab = '\t';

// A value that its format writes as zero goes without its sign.
std::string Trimmed(double v, const char* fmt) { return WrittenNumber(v, fmt); }

// The number's field with its leading blanks, trailing blanks cut.
std::string Leading(double v, const char* fmt) {
  // Unlike Trimmed, this keeps the blanks in front, so short numbers stay right-aligned in their
  // field after the equals sign.
  std::string s = IDoubleToString(UnsignedIfWrittenZero(v, fmt), fmt);
  return std::string(TrimTrailingBlanks(s));
}

}  // namespace

ResultsViewFrame ResultsViewFrameOf(const ModelStore& store) {
  ResultsViewFrame f;
  f.Top = store.Site.PileTopLevel;
  f.Length = SectionPileLength(store);
  double sum = 0.0;
  for (int i = 1; i <= std::clamp(store.Layers.Count, 0, kMaxLayers); ++i)
    sum += store.Layers(i).Thickness;
  // Soil thinner than the pile would end above the pile tip. For a 20 m pile in 15 m of soil, H
  // becomes 30, S 37.5, and the hundredth of H, 0.3, picks a scale step of 0.2. Soil exactly as
  // deep as the pile keeps its own thickness.
  f.H = sum < f.Length ? 1.5 * f.Length : sum;
  f.S = 1.25 * f.H;
  const double s = 0.01 * f.H;
  f.Step = s < 0.2 ? 0.1 : s < 0.5 ? 0.2 : s < 1 ? 0.5 : s < 2 ? 1 : s < 5 ? 2 : 5;
  return f;
}

std::string ResultsViewStrengthText(const PyMaterialSet& set, const UnitTable& units, int system) {
  const bool si = system == 1;
  const PyMaterialParameters& p = set.Parameters;
  // The order of the tests matters: a null soil has no strength whatever its model, and the
  // elastic subgrade model wins over the soil category, which is looked at last.
  if (set.SoilCategory == kSoilNull) return "No Strength";
  if (PyModelIdOf(p) == kElasticSubgrade)
    return "Kh =" + Trimmed(p[3] * units.StressToDisplay, "(F13.1)") +
           (si ? " (kN/m^2)" : " (lbf/ft^2)") + kBreak +
           "Kh-inc = " + Trimmed(p[7] * units.UnitWeightToDisplay, "(F13.1)") +
           (si ? " (kN/m^3)" : " (lbf/ft^3)");
  switch (set.SoilCategory) {
    case kSoilCohesive:
      return "Su =" + Leading(p[1] * units.StressToDisplay, "(F6.1)") +
             (si ? " (kPa)" : " (lbf/ft^2)");
    case kSoilCohesionless: return "Phi = " + Leading(p[1], "(F6.1)") + " (deg)";
    case kSoilRock:
      // Held in kPa: MPa, or lbf/in^2.
      return "UCS = " + Leading(si ? p[1] * 0.001 : p[1] * 0.14503774, "(F6.1)") +
             (si ? " (MPa)" : " (lbf/in^2)");
    default: return {};
  }
}

std::string ResultsViewLayerText(const PyMaterialSet& set, const ModelViewDisplayOptions& o,
                                 const UnitTable& units, int system) {
  std::vector<std::string> lines;
  if (FlagOn(o.ShowLayerName)) lines.push_back("Name: " + set.Name.Trimmed());
  if (FlagOn(o.ShowSoilStrength))
    lines.push_back("Strength: " + ResultsViewStrengthText(set, units, system));
  if (FlagOn(o.ShowMaterialModel))
    lines.push_back("P-Y Model: " +
                    std::string(GroundProfileModelName(PyModelIdOf(set.Parameters))));
  std::string text;
  // The break goes before each line but the first, so the block neither starts nor ends with one,
  // and with no flag on it is empty.
  for (std::size_t i = 0; i < lines.size(); ++i) text += (i > 0 ? "\r" : "") + lines[i];
  return text;
}

// For m = 130 and c = 50 the target is 26, so s starts and stays at 50; two steps reach only 100,
// so it is doubled to 100. For m = 1000 the target 200 is met at k = 4, and five steps reach m
// exactly, so 200 stays. c must be above zero, as m is divided by s.
double DiagramLabelStep(double m, double c) {
  const double target = 0.2 * m;
  double s = c;
  // The strict comparison keeps the earlier, smaller multiple when two are equally near.
  for (int k = 1; k <= 1000; ++k)
    if (std::fabs(k * c - target) < std::fabs(s - target)) s = k * c;
  if (std::trunc(m / s) * s < m) s *= 2.0;
  return s;
}

std::pair<float, float> ResultsViewDeflectionExtremes(const ModelStore& store) {
  const ResultStore& r = store.Results;
  double lo = r.Deflection(1)(0), hi = lo;
  for (int c = 1; c <= kMaxLoadCases; ++c)
    for (int i = 0; i < kMaxNodes; ++i) {
      lo = std::min(lo, r.Deflection(c)(i));
      hi = std::max(hi, r.Deflection(c)(i));
    }
  // Goes directly from stored metres to mm, or on to inches at 0.039370082 in per mm, without the
  // unit table. The result must match the units of the deflection values in ResultsViewDiagram.
  const double factor = store.Options.UnitSystem == 1 ? 1000.0 : 1000.0 * 0.039370082;
  return {static_cast<float>(lo * factor), static_cast<float>(hi * factor)};
}

ResultsDiagram ResultsViewDiagram(const ModelStore& store, const UnitTable& units, int loadCase,
                                  int kind) {
  ResultsDiagram d;
  const bool si = store.Options.UnitSystem == 1;
  const int n = std::clamp(store.Options.PileElementCount, 0, kMaxElements) + 1;
  const int lc = std::clamp(loadCase, 1, kMaxLoadCases);
  const ResultStore& r = store.Results;
  double c = 1.0;
  for (int i = 0; i < n; ++i) {
    double v = 0.0;
    // The display length is m or ft, so a further 1000 or 12 gives mm or inches.
    if (kind == 1) v = r.Deflection(lc)(i) * units.LengthToDisplay * (si ? 1000.0 : 12.0);
    if (kind == 2) v = r.BendingMoment(lc)(i) * units.MomentToDisplay;
    if (kind == 3) v = r.ShearForce(lc)(i) * units.ForceToDisplay;
    d.Values.push_back(static_cast<float>(v));
  }
  switch (kind) {
    case 1:
      d.AxisName = si ? "Deflection (mm)" : "Deflection (in)";
      c = si ? 0.1 : 0.01;
      break;
    case 2:
      d.AxisName = si ? "BM (kN.m)" : "BM (ft-kips)";
      c = si ? 50.0 : 25.0;
      break;
    default:
      d.AxisName = si ? "SF (kN)" : "SF (kips)";
      c = si ? 50.0 : 10.0;
      break;
  }
  // At least one node is always pushed above, so the iterators can be dereferenced.
  const auto [lo, hi] = std::minmax_element(d.Values.begin(), d.Values.end());
  d.Minimum = *lo;
  d.Maximum = *hi;
  // With the extremes of the whole table, the deflection scale stays the same when another load
  // case is drawn.
  if (kind == 1) {
    const auto [low, high] = ResultsViewDeflectionExtremes(store);
    d.Minimum = low;
    d.Maximum = high;
  }
  const double m = std::max(std::fabs(d.Minimum), std::fabs(d.Maximum));
  d.Step = m > 0.0 ? DiagramLabelStep(m, c) : c;
  return d;
}

std::string ResultsViewStatusText(const ResultsDiagram& deflection, int system) {
  const char* unit = system == 1 ? " (mm)" : " (inch)";
  const auto value = [](float v) {
    return IRealToString(static_cast<float>(UnsignedIfWrittenZero(v, "(F10.5)")), "(F10.5)");
  };
  return "Horizontal displacement - Maximum value = " + value(deflection.Maximum) + unit + " and " +
         "Minimum value = " + value(deflection.Minimum) + unit;
}

std::string ResultsViewPileBox(const ModelStore& store, const UnitTable& units, int loadCase) {
  const bool si = store.Options.UnitSystem == 1;
  // The width is that of the first section; without sections it is shown as zero.
  const double width = store.Sections.Count >= 1
                           ? store.Sections(1).Dimensions(1) * units.PileDimensionToDisplay
                           : 0.0;
  // A load case outside the stored ones is not read; condition 0 goes to the name lookup instead.
  const int condition =
      loadCase >= 1 && loadCase <= store.LoadCases.Count ? store.LoadCases(loadCase).Condition : 0;
  std::string box;
  box += std::string("Pile Type: ") + kTab + (store.PileType == 1 ? "Driven Pile" : "Bored Pile");
  box += kBreak + std::string("Section: ") + kTab +
         std::string(PileSectionKindName(store.NewSection.Kind));
  box +=
      kBreak + std::string("Pile Width: ") + kTab + Leading(width, "(F6.2)") + (si ? " m" : " in");
  box += kBreak + std::string("Load Type: ") + kTab +
         (store.ResultsViewLoadType == 1 ? "Static" : "Cyclic");
  box +=
      kBreak + std::string("Top Boundary: ") + kTab + std::string(PileHeadConditionName(condition));
  return box;
}

std::array<std::string, 3> ResultsViewLoadTexts(const ModelStore& store, const UnitTable& units,
                                                int loadCase) {
  // Gives three empty texts when there is no such load case.
  if (loadCase < 1 || loadCase > store.LoadCases.Count) return {};
  const LoadCase& l = store.LoadCases(loadCase);
  const bool si = store.Options.UnitSystem == 1;
  // English texts name lbf and ft-lbf: kip values times 1000.
  const std::string force = si ? " kN" : " lbf";
  const double thousand = si ? 1.0 : 1000.0;
  // The condition tells what the two shared fields hold. Under 4 the first is a deflection and the
  // second a moment, under 5 they are a deflection and a rotation, and otherwise a force and a
  // moment.
  const bool deflectionGiven = l.Condition == 4 || l.Condition == 5;
  std::array<std::string, 3> t;
  t[0] =
      "Axial Force = " + Trimmed(l.AxialLoad * units.ForceToDisplay * thousand, "(F11.2)") + force;
  t[1] =
      deflectionGiven
          ? "Deflection = " +
                Trimmed(l.ShearOrDeflection * units.LengthToDisplay * (si ? 1.0 : 12.0), "(F8.4)") +
                (si ? " m" : " inch")
          : "Lateral Force = " +
                Trimmed(l.ShearOrDeflection * units.ForceToDisplay * thousand, "(F10.2)") + force;
  t[2] = l.Condition == 5
             ? "Rotation = " + Trimmed(l.MomentOrRotation, "(F9.5)") + " rad"
             : "Bending Moment = " +
                   Trimmed(l.MomentOrRotation * units.MomentToDisplay * thousand, "(F10.2)") +
                   (si ? " kN.m" : " ft-lbf");
  return t;
}

}  // namespace quelmar
