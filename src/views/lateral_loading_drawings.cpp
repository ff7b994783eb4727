/*
 * Paints two alternative pictures into the same picture field: the pile in its layered soil with
 * load symbols at the nodes, and a chart of the table's values against depth. Both select the
 * dialog and the picture, clear it and set their own user units first, so each can replace the
 * other. RowNodes feeds both: it hands on node numbers rather than row numbers, and the values are
 * then read by node. The sketch works in model lengths with y = 0 at the pile's mid-length and
 * converts to display units in its texts, while the chart converts before plotting.
 */
#include "views/lateral_loading_drawings.h"

#include <cmath>
#include <string>
#include <vector>

#include "kit/base/number_text.h"
#include "kit/graphics/presentation_graphics.h"
#include "kit/gui/dialogs.h"
#include "views/drawing_helpers.h"
#include "views/core/ground_profile_texts.h"

namespace quelmar {

using namespace views;

namespace {

constexpr int kShearBlue = KitRgb(0, 0, 131);
constexpr int kMomentGreen = KitRgb(0, 131, 0);
constexpr int kDisplacementPurple = KitRgb(131, 0, 131);
constexpr int kNodeRed = KitRgb(251, 0, 0);

int Bounded(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// The count is bounded to the table size before indexing. Without sections the sum is 0, which
// ends the sketch right after the picture is cleared.
double PileLengthOf(const ModelStore& s) {
  double length = 0.0;
  for (int i = 1; i <= Bounded(s.Sections.Count, 0, kMaxSections); ++i)
    length += s.Sections(i).Length;
  return length;
}

// The rows of the table whose node lies on the mesh in use (1 .. N + 1).
std::vector<int> RowNodes(const ModelStore& s) {
  const LegacyModelData& d = s.Legacy;
  // N elements have N + 1 nodes. Rows naming another node are dropped, since the node number later
  // serves as an index and as a position; a node named in two rows is returned twice.
  const int nodes = Bounded(s.Options.PileElementCount, 0, kMaxElements) + 1;
  std::vector<int> out;
  for (int r = 1; r <= Bounded(d.DistributedLoadRowCount, 0, kMaxNodeLoadRows); ++r) {
    const int k = d.DistributedLoadNode(r);
    if (k >= 1 && k <= nodes) out.push_back(k);
  }
  return out;
}

// Zero counts as positive, so the result can be used as a factor without wiping out the other one.
double Sign(double v) { return v < 0.0 ? -1.0 : 1.0; }

bool SiUnits(const UnitTable& units) { return units.PileDimensionLabel.Trimmed() == "m"; }

void SmallFont() { ArialFont(0.01088, 0.018136); }

}  // namespace

LateralLoadingSketchOptions ReadLateralLoadingSketchOptions() {
  LateralLoadingSketchOptions o;
  WDialogSelect(kLateralLoadingDialog);
  // Reset before each read, so that a read that leaves the variable alone counts as off instead of
  // repeating the previous box's state.
  int on = 0;
  WDialogGetCheckBox(kLateralLoadingNodeNumbersBox, on);
  o.NodeNumbers = on == 1;
  on = 0;
  WDialogGetCheckBox(kLateralLoadingShearBox, on);
  o.ShearForce = on == 1;
  on = 0;
  WDialogGetCheckBox(kLateralLoadingMomentBox, on);
  o.BendingMoment = on == 1;
  on = 0;
  WDialogGetCheckBox(kLateralLoadingDisplacementBox, on);
  o.Displacement = on == 1;
  return o;
}

void DrawLateralLoadingSketch(const ModelStore& store, const UnitTable& units) {
  const LateralLoadingSketchOptions options = ReadLateralLoadingSketchOptions();
  DrawLateralLoadingSketch(store, units, options);
}

void DrawLateralLoadingSketch(const ModelStore& store, const UnitTable& units,
                              const LateralLoadingSketchOptions& options) {
  WDialogSelect(kLateralLoadingDialog);
  IGrSelect(kTargetPicture, kLateralLoadingPicture);
  IGrArea(0.0, 0.0, 1.0, 1.0);
  IGrColourModel(kColourModelRgb);
  IGrClearColour(KitRgb(240, 240, 240));
  IGrAreaClear();
  const double L = PileLengthOf(store);
  // Without a pile the window has no size.
  if (!(L > 0.0) || !std::isfinite(L)) return;
  // The window is a little taller than the pile: for L = 19 it reaches from y = -10 to 10 while
  // the pile runs from -9.5 to 9.5.
  const double xw = 0.2777778 * L, yw = 0.5263158 * L;
  IGrUnits(-xw, -yw, xw, yw);
  IGrLineWidth(1);
  IGrLineType(0);
  UseColour(kDarkGrey);
  OutlineRectangle(-xw, -yw, xw, yw);

  const int layers = Bounded(store.Layers.Count, 0, kMaxLayers);
  const int sets = Bounded(store.MaterialSets.Count, 0, kMaxMaterialSets);
  // Thickness of the layers already passed, from the pile head down. The first top and the last
  // bottom are moved to 0.5125 L, so the soil reaches past both pile ends. For L = 20 and layers
  // of 6 and 14, the boxes run from 10.25 to 4 and from 4 to -10.25.
  double above = 0.0;
  for (int i = 1; i <= layers; ++i) {
    const SoilLayer& layer = store.Layers(i);
    const double top = i == 1 ? 0.5125 * L : 0.5 * L - above;
    above += layer.Thickness;
    const double bottom = i == layers ? -0.5125 * L : 0.5 * L - above;
    // Stays white when the layer's material set number lies outside the table; the test below also
    // guards the index.
    int colour = kWhite;
    if (layer.MaterialSet >= 1 && layer.MaterialSet <= sets) {
      const PyMaterialSet& set = store.MaterialSets(layer.MaterialSet);
      // A null-category set shows white; its stored colour stays as it is.
      colour = set.SoilCategory == kSoilNull ? kWhite : set.Colour;
    }
    UseColour(colour);
    IGrFillPattern(kFillSolid, 3, 1);
    IGrRectangle(-xw + 0.0125 * L, bottom, xw - 0.0125 * L, top);
    UseColour(kDarkGrey);
    OutlineRectangle(-xw + 0.0125 * L, bottom, xw - 0.0125 * L, top);
  }

  // Drawn after the layers, whose solid fill would otherwise cover the pile.
  UseColour(KitRgb(0, 0, 131));
  IGrLineWidth(2);
  Line(0.0, 0.5 * L, 0.0, -0.5 * L);
  IGrLineWidth(1);

  const int N = Bounded(store.Options.PileElementCount, 0, kMaxElements);
  // Must come before the division by N; the soil and the pile are already drawn.
  if (N < 1) return;
  const double spacing = L / N;
  // Node 1 is the pile head and node N + 1 the tip. With L = 20 and N = 10 the spacing is 2, so
  // node 4 lies at 10 - 3 x 2 = 4.
  const auto nodeY = [&](int k) { return 0.5 * L - (k - 1) * spacing; };
  if (options.NodeNumbers) {
    for (int k = 1; k <= N + 1; ++k) {
      UseColour(kNodeRed);
      SolidCircle(0.0, nodeY(k), 0.006 * L);
      UseColour(kDarkGrey);
      SmallFont();
      TextAt(L / (4.0 * N), nodeY(k), IntegerToString(k, "(I3)"), 0);
    }
  }

  const LegacyModelData& d = store.Legacy;
  const std::vector<int> rows = RowNodes(store);
  double vmax = 0.0, dmax = 0.0;
  for (int k : rows) {
    vmax = std::fmax(vmax, std::fabs(d.DistributedLateralLoad(k)));
    dmax = std::fmax(dmax, std::fabs(d.DistributedDisplacement(k)));
  }
  // Half the height of an arrow head, a quarter of an element, so heads at neighbouring nodes do
  // not touch. The moment arc follows the spacing too, but is held at 0.1 L when there are fewer
  // than 8 elements.
  const double head = L / (4.0 * N);
  const double arcRadius = std::fmin(0.8 * spacing, 0.1 * L);
  SmallFont();
  for (int k : rows) {
    const double V = d.DistributedLateralLoad(k);
    const double M = d.DistributedMoment(k);
    const double y = nodeY(k);
    // Tested in model units on load and moment together, so a row with a moment alone still gets
    // its arc.
    if (!(std::sqrt(V * V + M * M) > 0.1)) continue;
    if (options.ShearForce && V != 0.0 && vmax > 0.0) {
      UseColour(kShearBlue);
      // Signed shaft length: the largest load gets 0.075 L. The tip stays on the pile and a
      // positive load comes from the left. With L = 20, vmax = 100 and V = -50, a is -0.75, so the
      // shaft starts at x = 0.75 and the text stands on the right.
      const double a = 0.15 * V * (0.5 * L) / vmax;
      Line(-a, y, 0.0, y);
      const double base = -Sign(a) * spacing;
      SolidTriangle(0.0, y, base, y + head, base, y - head);
      TextAt(
          -Sign(a) * (std::fabs(a) + head), y,
          FormatTrimmed(V * units.ForceToDisplay, "(F10.1)") + " " + KitUnitLabel(units.ForceLabel),
          V > 0.0 ? 2 : 0);
    }
    if (options.BendingMoment) {
      UseColour(kMomentGreen);
      IGrLineWidth(2);
      // The arc is the same for any moment; size and sign appear in the text alone.
      OutlineArc(0.0, y, arcRadius, 30.0, 120.0);
      IGrLineWidth(1);
      TextAt(2.5 * spacing, y,
             FormatTrimmed(M * units.MomentToDisplay, "(F10.1)") + " " +
                 KitUnitLabel(units.MomentLabel),
             0);
    }
  }
  if (options.Displacement && dmax > 0.01) {
    const bool si = SiUnits(units);
    for (int k : rows) {
      const double D = d.DistributedDisplacement(k);
      if (D == 0.0) continue;
      const double y = nodeY(k);
      // Measured by magnitude, so the arrow runs to the right for either sign and the text carries
      // the sign. With L = 20, dmax = 0.04 and D = -0.02, b is 1.5.
      const double b = 0.3 * std::fabs(D) * (0.5 * L) / dmax;
      UseColour(kDisplacementPurple);
      Line(0.0, y, b, y);
      SolidTriangle(b, y, b - spacing, y + head, b - spacing, y - head);
      const std::string text = si ? FormatTrimmed(D * 1000.0, "(F10.1)") + " mm"
                                  : FormatTrimmed(D * units.PileDimensionToDisplay, "(F10.1)") +
                                        " " + KitUnitLabel(units.PileDimensionLabel);
      TextAt(b + head, y, text, 0);
    }
  }
}

void DrawUserLateralLoadProfile(const ModelStore& store, const UnitTable& units) {
  WDialogSelect(kLateralLoadingDialog);
  IGrSelect(kTargetPicture, kLateralLoadingPicture);
  IGrArea(0.0, 0.0, 1.0, 1.0);
  IGrColourModel(kColourModelRgb);
  IGrClearColour(kWhite);
  IGrAreaClear();
  IGrUnits(0.0, 0.0, 1.0, 1.0);

  const LegacyModelData& d = store.Legacy;
  // Type 2 selects the line-load factor and the load titles; any other type gets the length factor
  // and the displacement titles.
  const bool loads = d.DistributionType == 2;
  const double valueFactor = loads ? units.LineLoadToDisplay : units.LengthToDisplay;
  const std::vector<int> rows = RowNodes(store);
  std::vector<double> xs, ys;
  for (int k : rows) {
    xs.push_back(d.DistributedLateralLoad(k) * valueFactor);
    // Depths are indexed from 0, so node k is entry k - 1 and the tip, node N + 1, is entry N.
    ys.push_back(store.NodeDepths(k - 1) * units.LengthToDisplay);
  }
  double lo = 0.0, hi = 0.0;
  for (std::size_t i = 0; i < xs.size(); ++i) {
    if (i == 0 || xs[i] < lo) lo = xs[i];
    if (i == 0 || xs[i] > hi) hi = xs[i];
  }
  // The factor depends on the sign so that the margin goes outwards on both sides. Values from 40
  // to 100 give an axis from 30 to 125, and values from -100 to -40 one from -125 to -30.
  double xmax = hi >= 0.0 ? 1.25 * hi : 0.75 * hi;
  double xmin = lo >= 0.0 ? 0.75 * lo : 1.25 * lo;
  // All values 0 (or no rows) leave no range: a small one around 0.
  if (!(xmax > xmin)) {
    xmin = -1.0;
    xmax = 1.0;
  }
  const int N = Bounded(store.Options.PileElementCount, 0, kMaxElements);
  double bottom = store.NodeDepths(N) * units.LengthToDisplay;
  if (!(bottom > 0.0)) bottom = 1.0;

  const int n = static_cast<int>(xs.size());
  PgNewPlot(kPgLines, 1, n);
  PgArea(0.1, 0.1, 0.95, 0.95);
  // The larger depth is given as the lower limit, which puts depth 0 at the top of the plot.
  PgUnits(xmin, bottom, xmax, 0.0);
  PgDataStyle(1, 0, 1, 0, kPureBlue, kPureBlue, 1);
  PgMarkerStyle(1, 14, 1, 1);
  UseColour(kBlack);
  ArialFont(0.015, 0.03);
  PgTitle(1,
          loads ? "Distribution of user-defined lateral loads along the pile length"
                : "Distribution of user-defined lateral displacement along the pile length",
          "C", 0.5);
  PgTitle(2,
          loads ? "Lateral forces (" + KitUnitLabel(units.LineLoadLabel) + ")"
                : "Lateral displacement (" + KitUnitLabel(units.LengthLabel) + ")",
          "C", 0.5);
  PgTitle(3, "Pile Length (" + KitUnitLabel(units.LengthLabel) + ")", "C9", 0.5);
  PgDrawAxis(1, "NT");
  PgDrawAxis(2, "NT");
  PgFrame();
  // Without rows the titles, axes and frame still appear, and no data set is handed over.
  if (n > 0) {
    PgDrawSet(1);
    PgNextSet(xs, ys, n);
  }
}

}  // namespace quelmar
