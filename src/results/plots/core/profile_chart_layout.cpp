/*
 * Turns result values, pile sections and soil layers into the numbers and texts that a
 * depth-profile chart and the results grid are drawn from, without drawing anything itself. For
 * the value axis, the scaling comes first, since it changes the values in place and its flags then
 * decide the power of ten in the title; the range and its seven levels follow from the extremes.
 * The legend is first laid out in rows, and in columns only where rows would make the labels too
 * small. The grid's headings, formats and row values are three parallel lists in one column order.
 * Nothing is kept between calls.
 */
#include "results/plots/core/profile_chart_layout.h"

#include <algorithm>
#include <cmath>

#include "kit/base/cp1252.h"
#include "kit/base/number_text.h"
#include "kit/base/trim_text.h"
#include "results/plots/core/key_columns.h"
#include "results/plots/core/result_quantity.h"
#include "views/core/axis_scaling.h"
#include "views/core/written_numbers.h"

namespace quelmar {
namespace {

std::string Label(const UnitLabel& label) { return label.Trimmed(); }

std::string Trimmed(const std::string& s) { return std::string(TrimBlanks(s)); }

}  // namespace

// A largest magnitude of 25000 turns the values into 25 and below with Thousands set. The flags
// are the sole record of the change, so they must reach the axis title and its decimals along with
// the values.
ProfileScaling ScaleProfileValues(std::span<float> values) {
  float largest = 0.0f;
  for (float v : values) largest = std::max(largest, std::fabs(v));
  ProfileScaling scaling;
  if (largest > 10000.0f) {
    scaling.Thousands = true;
    for (float& v : values) v *= 0.001f;
  } else if (largest < 0.005f) {
    scaling.Milli = true;
    for (float& v : values) v *= 1000.0f;
  }
  return scaling;
}

std::string MinMaxTitle(float minimum, float maximum) {
  return "[Min: " + WrittenNumber(minimum, "(F15.3)") +
         "  Max: " + WrittenNumber(maximum, "(F15.3)") + "]";
}

ProfileValueRange ProfileRangeOf(float minimum, float maximum) {
  ProfileValueRange r{minimum, maximum};
  if (std::fabs(r.Low - r.High) <= 1e-5f) {
    // The sign decides which end grows, so that Low stays below High: -5 becomes -6 to -4, and 5
    // becomes 4 to 6.
    if (r.Low < 0.0f) {
      r.Low *= 1.2f;
      r.High *= 0.8f;
    } else if (r.Low > 0.0f) {
      r.Low *= 0.8f;
      r.High *= 1.2f;
    } else {
      r.Low = -1.0f;
      r.High = 1.0f;
    }
  }
  return r;
}

ProfileValueAxis ProfileValueAxisOf(const ProfileValueRange& range) {
  ProfileValueAxis axis;
  double upper = 0.0;
  ComputeNiceAxisInterval(range.Low, range.High, axis.Start, upper, axis.Step);
  // The levels always span six steps from Start, so the upper bound the interval routine returns
  // is not used and End is the seventh level.
  for (int k = 0; k < 7; ++k) axis.Levels[k] = axis.Start + k * axis.Step;
  axis.End = axis.Start + 6 * axis.Step;
  return axis;
}

std::string ProfileValueAxisTitle(int quantity, const ProfileScaling& s, const UnitTable& units) {
  // The power of ten the chart's own scaling adds to a unit: 3 when the
  // values were divided by 1000, -3 when multiplied.
  const int own = s.Thousands ? 3 : (s.Milli ? -3 : 0);
  // The powers add up: bending stiffness arrives with 3, so Thousands makes it "x10^6", while
  // Milli cancels it and the bare unit remains.
  const auto unit = [own](int callerPower, const std::string& label) {
    const int p = callerPower + own;
    return "(" + (p == 0 ? std::string() : "x10^" + std::to_string(p) + " ") + label + ")";
  };
  switch (quantity) {
    case kQuantityDeflection: return "Deflection, Ux " + unit(0, Label(units.LengthLabel));
    case kQuantityRotation: {
      const int p = -3 + own;  // the numbers count units of 10^p rad
      return std::string("Rotation") + (p == 0 ? "" : " x 10^" + std::to_string(p)) + ", Rot (Rad)";
    }
    case kQuantityBendingMoment: return "BM " + unit(0, Label(units.MomentLabel));
    case kQuantityShearForce: return "SF " + unit(0, Label(units.ForceLabel));
    case kQuantitySoilReaction: return "Soil Reaction, SR " + unit(0, Label(units.LineLoadLabel));
    case kQuantityUltimateResistance: return "Pu " + unit(0, Label(units.LineLoadLabel));
    case kQuantitySpringStiffness: return "Ks " + unit(3, Label(units.SpringModulusLabel));
    case kQuantityBendingStiffness: return "EI " + unit(3, Label(units.BendingStiffnessLabel));
    case kQuantityTotalStress: return "SigmaV " + unit(0, Label(units.StressLabel));
    case kQuantityEffectiveStress: return "SigmaV' " + unit(0, Label(units.StressLabel));
    case kQuantityWaterPressure: return "SigmaW " + unit(0, Label(units.StressLabel));
    default: return {};
  }
}

std::string DepthAxisTitle(int unitSystem) { return unitSystem == 1 ? "Depth (m)" : "Depth (ft)"; }

int ProfileValueAxisDecimals(int quantity, const ProfileScaling& scaling) {
  return quantity == kQuantityDeflection && !scaling.Milli ? 3 : -1;
}

ProfileChartColumn ProfileChartColumnOf(int chart, int chartCount) {
  // With three charts w is 0.25: chart 2 runs from 0.295 to 0.48, the margins leaving room between
  // neighbours, and the legend starts at 0.75.
  const double w = 1.0 / (chartCount + 1);
  ProfileChartColumn c;
  c.X1 = (chart - 1) * w + 0.045;
  c.X2 = chart * w - 0.02;
  c.LegendX0 = chartCount * w;
  return c;
}

namespace {

// The kit stretches a label's glyphs to the cell's average width; capitals
// and digits still run wider than that average.
constexpr double kWideGlyphs = 1.3;
// Of a cell's height, what capitals and digits cover.
constexpr double kInkHeight = 0.75;
// Serves both as the least space between two entries of a row and as the space between columns.
constexpr double kLegendEntryGap = 0.01;

// The last of 38 rows stands at 0.925 - 37/51, about 0.1995; a 39th would fall to 0.18, so from
// there on the 0.735 of height is shared out evenly.
double LegendRowStep(int rows) {
  double step = 1.0 / 51.0;
  // Past 38 rows the standard step would run below the tabulated-case heading.
  if (rows > 38) step = (0.925 - 0.19) / (rows - 1);
  return step;
}

}  // namespace

LegendPosition ProfileLegendLayout::Position(int k) const {
  LegendPosition p;
  if (Columns > 0) {
    // At least one row, as the divisions below would otherwise be by zero.
    const int rows = std::max(Rows, 1);
    // Integer division picks the column and the remainder the row: with 10 rows, entry 12 stands
    // in the second column, second row.
    p.X = X0 + ((k - 1) / rows) * ColumnWidth;
    p.Y = 0.925 - ((k - 1) % rows) * Step;
  } else if (PerRow == 2) {
    p.X = (k % 2 == 1) ? X0 : X0 + 0.4 * (1.0 - X0);
    p.Y = 0.925 - ((k - 1) / 2) * Step;
  } else {
    p.X = X0;
    p.Y = 0.925 - (k - 1) * Step;
  }
  return p;
}

// Rounded up, so five entries at two a row take three rows.
int ProfileLegendLayout::RowCount() const { return (Listed + PerRow - 1) / PerRow; }

namespace {

// The rows' layout below the floor: columns of the legend's width from x0,
// rows from 0.925 down to 0.19 a key's row spacing apart.
ProfileLegendLayout LegendInColumns(int m, double legendX0, double labelWidth, double cell,
                                    double floorFactor, double widthFloor, bool atFloor) {
  KeyColumnsRoom room;
  // The gap after a column's texts keeps them off the next column's line
  // samples; after the last, at the floor, half of it is enough from the
  // picture's edge.
  room.Width = 1.0 - legendX0 + (atFloor ? 0.5 * kLegendEntryGap : 0.0);
  room.EntryStart = kLegendLabelOffset + kLegendEntryGap;
  room.TextWidth = labelWidth;
  // The key counts its first line's height in; the first row here stands
  // at 0.925 itself. Taken at the floor, the least line, so that a larger
  // size keeps inside as well.
  room.LineHeight = cell;
  // One line at the floor size is added because the height from 0.925 to 0.19 runs between the
  // first and last rows' positions and leaves out a line's own height.
  room.Height = (0.925 - 0.19) + cell * floorFactor;
  room.MostScale = 1.0;
  room.FloorScale = floorFactor;
  room.WidthFloorScale = widthFloor;
  // Each of the m entries counts as a key of one line.
  const KeyColumns key = LayOutKeyColumns(std::vector<int>(static_cast<std::size_t>(m), 1), room);
  ProfileLegendLayout layout;
  layout.X0 = legendX0;
  layout.PerRow = 1;
  layout.Columns = key.Columns;
  layout.Rows = key.Rows;
  layout.ColumnWidth = room.Width / key.Columns;
  layout.TextFactor = key.Scale;
  layout.WidthFactor = key.WidthScale;
  layout.Step = kKeyRowSpacing * cell * key.Scale;
  // Counts the entries that were given a column, which can be fewer than m; a caller must draw up
  // to Listed, not up to m.
  layout.Listed = static_cast<int>(key.Column.size());
  return layout;
}

}  // namespace

// Tries two entries a row, then one, then weighs columns against the result, and last narrows the
// labels of a single row to the space left. Widths and heights are fractions of the picture
// throughout.
ProfileLegendLayout LayOutProfileLegend(int m, double legendX0, int labelChars, double s,
                                        double floorFactor, double widthFloor,
                                        double writtenWidth) {
  m = std::max(m, 1);
  const double labelWidth = std::max(labelChars, 0) * 0.0007293577 * s * kWideGlyphs;
  const double labelHeight = 0.0025305387 * s * kInkHeight;
  ProfileLegendLayout layout;
  layout.X0 = legendX0;
  layout.Listed = m;
  // When two a row do not fit, the second pass overwrites the step and text factor, so after the
  // loop they belong to the PerRow that was kept.
  for (int perRow = 2; perRow >= 1; --perRow) {
    layout.PerRow = perRow;
    layout.Step = LegendRowStep((m + perRow - 1) / perRow);
    // Looks at height alone: labels shrink just enough to be no higher than the row step. The
    // width is dealt with further down.
    layout.TextFactor = labelHeight > layout.Step ? layout.Step / labelHeight : 1.0;
    const double entry = kLegendLabelOffset + layout.TextFactor * labelWidth;
    if (perRow == 2 && entry + kLegendEntryGap <= 0.4 * (1.0 - legendX0)) break;
  }
  // Rows closed up (not a label's width alone) take columns where their
  // labels would go below the legible floor, or where columns hold every
  // entry larger, a clear line apart.
  const bool closedUp = layout.Step < 1.0 / 51.0;
  const bool belowFloor = layout.TextFactor < std::max(floorFactor, widthFloor);
  if ((closedUp || belowFloor) && labelWidth > 0.0) {
    const ProfileLegendLayout columns =
        LegendInColumns(m, legendX0, writtenWidth > 0.0 ? writtenWidth : labelWidth,
                        0.0025305387 * s, floorFactor, widthFloor, belowFloor);
    // Below the floor the columns are taken even if they list fewer entries. Otherwise they must
    // hold all m in more than one column, or the rows stay.
    if (belowFloor || (columns.Listed == m && columns.Columns > 1)) return columns;
  }
  layout.WidthFactor = layout.TextFactor;
  // Two a row was accepted because the entry already fits across, so no narrowing is needed.
  if (layout.PerRow == 2) return layout;
  // With the legend at 0.75 the room is 0.19, so a label 0.25 wide gets the factor 0.76. This can
  // only lower the factor, so the height limit still holds; with no room left it becomes 0.
  const double room = 1.0 - legendX0 - kLegendLabelOffset - kLegendEntryGap;
  if (labelWidth > 0.0 && layout.TextFactor * labelWidth > room)
    layout.TextFactor = std::max(room, 0.0) / labelWidth;
  layout.WidthFactor = layout.TextFactor;
  return layout;
}

double SectionPileLength(const ModelStore& store) {
  double length = 0.0;
  // The stored count is held to the table's size before it is used as an index limit.
  const int count = std::clamp(store.Sections.Count, 0, kMaxSections);
  for (int i = 1; i <= count; ++i) length += store.Sections(i).Length;
  return length;
}

// Layer tops are running sums of thickness from depth 0. A 10 m pile in layers of 4 m and 8 m
// gives bands 0 to 4 and 4 to 10. Both depths are multiplied by lengthFactor only when stored, so
// pileLength must be in the layers' own unit.
std::vector<SoilBand> SoilLayerBands(const ModelStore& store, double pileLength,
                                     double lengthFactor) {
  std::vector<SoilBand> bands;
  const int count = std::clamp(store.Layers.Count, 0, kMaxLayers);
  double top = 0.0;
  for (int i = 1; i <= count; ++i) {
    const SoilLayer& layer = store.Layers(i);
    const double bottom = top + layer.Thickness;
    // Stays negative for a layer that begins below the tip, which then gets no band. One that
    // begins exactly at the tip gets a band of no height.
    double end = -1.0;
    if (pileLength >= bottom) {
      end = bottom;
    } else if (pileLength >= top && pileLength <= bottom) {
      end = pileLength;
    }
    if (end >= 0.0) {
      int rgb = 0xFFFFFF;  // white
      const int set = layer.MaterialSet;
      // A layer whose set number is outside the table also stays white.
      if (set >= 1 && set <= kMaxMaterialSets) {
        const PyMaterialSet& material = store.MaterialSets(set);
        if (PyModelIdOf(material.Parameters) != 1) rgb = material.Colour;
      }
      bands.push_back({top * lengthFactor, end * lengthFactor, rgb});
    }
    // Advanced whether or not a band was added, as the next layer's top depends on it.
    top = bottom;
  }
  return bands;
}

// These factors must agree with the powers ProfileValueAxisTitle assumes, -3 for rotation and 3
// for the two stiffnesses; changing one alone makes the titles wrong.
float ResultsPlotFactor(int quantity) {
  if (quantity == kQuantityRotation) return 1000.0f;
  if (quantity == kQuantitySpringStiffness || quantity == kQuantityBendingStiffness) return 0.001f;
  return 1.0f;
}

std::string LoadCaseLegendLabel(int loadCase) {
  std::string label = LoadCaseLabel(loadCase);
  // Pads a shorter label with blanks and cuts a longer one.
  label.resize(35, ' ');
  return label;
}

std::string ResultsPlotHeadLine(std::string_view programName, std::string_view version) {
  return std::string(TrimBlanks(programName)) + " " + std::string(TrimBlanks(version));
}

std::string ResultsPlotFootLine(const std::filesystem::path& projectFile,
                                const std::filesystem::path& openedPath) {
  return KitTextFromPath(projectFile.empty() ? openedPath : projectFile);
}

std::string ResultsPlotTitle(const ModelStore& store) {
  return "Quelmar Analysis Results for " + store.TitleBlock.Title.Trimmed();
}

// The old scale matters only when a size is empty. Otherwise the result follows from the two areas
// alone, and equal areas give 10.
int ResizeTextScale(int savedWidth, int savedHeight, int width, int height, int oldScale) {
  if (width <= 0 || height <= 0 || savedWidth <= 0 || savedHeight <= 0)
    return std::max(oldScale, 1);
  // Multiplied as doubles, so large pane sizes cannot overflow an int.
  const double a =
      (static_cast<double>(savedWidth) * savedHeight) / (static_cast<double>(width) * height);
  double s = 10.0;
  // From 800 x 600 to 1600 x 1200, a is 0.25 and the scale 5.75, rounded to 6.
  if (a < 1.0) s = 10.0 * 1.15 * std::sqrt(a);
  if (a > 1.0) s = 10.0 * 0.95 * std::sqrt(a);
  return std::max(1, static_cast<int>(std::lround(s)));
}

int ChartUnderClick(double x, int chartCount) {
  if (chartCount <= 1) return 1;
  // Takes the first right-hand limit that x does not pass, the limit itself included. Three charts
  // split at 0.25 and 0.5, and anything beyond belongs to chart 3.
  for (int k = 1; k < chartCount; ++k) {
    // Single-precision limits compared in double; two charts split at 0.333.
    const float limit =
        chartCount == 2 ? 0.333f : static_cast<float>(static_cast<double>(k) / (chartCount + 1));
    if (x <= static_cast<double>(limit)) return k;
  }
  return chartCount;
}

std::string ResultGridCornerHeading(int tabulatedLoadCase) {
  return "Load Case " + Trimmed(IntegerToString(tabulatedLoadCase, "(I3)"));
}

// The order of columns here must match ResultGridFormats and ResultGridRow, which are paired with
// it by index alone.
std::array<std::string, kResultGridColumns> ResultGridHeadings(const UnitTable& units) {
  const std::string length = Label(units.LengthLabel);
  const std::string stress = Label(units.StressLabel);
  return {"Depth (" + length + ")",
          "Level (" + length + ")",
          "Ux (" + length + ")",
          "Rot (rad)",
          "BM (" + Label(units.MomentLabel) + ")",
          "SF (" + Label(units.ForceLabel) + ")",
          "SR (" + Label(units.LineLoadLabel) + ")",
          "Pu (" + Label(units.LineLoadLabel) + ")",
          "Ks (" + Label(units.SpringModulusLabel) + ")",
          "EI (" + Label(units.BendingStiffnessLabel) + ")",
          "SigmaV (" + stress + ")",
          "SigmaV' (" + stress + ")",
          "SigmaW (" + stress + ")"};
}

// The table is static, so the returned reference stays valid after the call.
const std::array<const char*, kResultGridColumns>& ResultGridFormats() {
  static const std::array<const char*, kResultGridColumns> formats = {
      "(F15.4)", "(F15.4)",  "(ES15.4)", "(ES15.4)", "(F15.4)", "(F15.4)", "(F15.4)",
      "(F15.4)", "(ES15.4)", "(ES15.4)", "(F15.4)",  "(F15.4)", "(F15.4)"};
  return formats;
}

std::array<double, kResultGridColumns> ResultGridRow(const ModelStore& store,
                                                     const UnitTable& units, int loadCase,
                                                     int node) {
  const ResultStore& r = store.Results;
  // At least one element, so that the element index below cannot become negative.
  const int elements = std::clamp(store.Options.PileElementCount, 1, kMaxElements);
  // Held to the table's size, not to the pile's element count, so the caller chooses nodes that
  // belong to the pile.
  node = std::clamp(node, 0, kMaxElements);
  loadCase = std::clamp(loadCase, 1, kMaxLoadCases);
  const double depth = store.NodeDepths(node);
  // Bending stiffness is read per element, and a pile has one node more than elements: with 50
  // elements, node 50 reads element 49.
  const int element = std::min(node, elements - 1);  // the tip repeats the last element
  // Each value is converted to the unit its heading names; rotation has no factor because its
  // heading is fixed to radians. The three stresses depend on the node alone and are the same for
  // all load cases.
  return {depth * units.LengthToDisplay,
          (store.Site.PileTopLevel - depth) * units.LengthToDisplay,
          r.Deflection(loadCase)(node) * units.LengthToDisplay,
          r.Rotation(loadCase)(node),
          r.BendingMoment(loadCase)(node) * units.MomentToDisplay,
          r.ShearForce(loadCase)(node) * units.ForceToDisplay,
          r.SoilReaction(loadCase)(node) * units.LineLoadToDisplay,
          r.UltimateResistance(loadCase)(node) * units.LineLoadToDisplay,
          r.SpringStiffness(loadCase)(node) * units.SpringModulusToDisplay,
          r.BendingStiffness(loadCase)(element) * units.BendingStiffnessToDisplay,
          r.TotalVerticalStress(node) * units.StressToDisplay,
          r.EffectiveVerticalStress(node) * units.StressToDisplay,
          r.PorePressure(node) * units.StressToDisplay};
}

}  // namespace quelmar
